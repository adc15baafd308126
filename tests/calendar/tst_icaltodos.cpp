// To-dos and journal entries of calendar files: a task app's to-dos become
// entries of the To Do list and a journal app's entries notes, with what the
// list can hold of them; the export writes the list and the notes back as
// to-dos and journal entries an independent reader sees whole; importing a
// file again, or an export into its own archive, adds nothing; and a write
// the engine refuses keeps nothing of the file.
#include "../archivedump.h"
#include "archivefixture.h"
#include "calendar/icalexport.h"
#include "calendar/icalimport.h"
#include "notes/noterecord.h"
#include "shared/groups.h"
#include "store/sqlerror.h"
#include "todo/todorecord.h"

#include <QProcess>

using namespace calendar;

namespace {

const QTimeZone Rome("Europe/Rome");
const QDate Today(2026, 3, 10);

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(ICS_FIXTURES "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", name);
    return f.readAll();
}

IcsImportReport import(ArchiveFixture& a, const QByteArray& bytes)
{
    return importIcs(a.db, bytes, a.locale, Today, Rome);
}

// The list's rows as the archive holds them: description, note, priority,
// done flag, percentage and group.
QStringList toDoRows(store::Database& db)
{
    store::Query q(db);
    q.setSql({"SELECT id, note, priority, flag, percento, gruppo FROM CRtod63 ORDER BY codtod"});
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << QStringList{q.fieldByName("id").asString(),
                           q.fieldByName("note").asString(),
                           QString::number(q.fieldByName("priority").asFloat()),
                           q.fieldByName("flag").asString(),
                           QString::number(q.fieldByName("percento").asFloat()),
                           q.fieldByName("gruppo").asString()}
                   .join('|');
    return out;
}

QStringList noteRows(store::Database& db)
{
    store::Query q(db);
    q.setSql({"SELECT id, note, gruppo FROM CRnot80 ORDER BY codnot"});
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.fieldByName("id").asString() + '|' + q.fieldByName("note").asString() + '|' +
                   q.fieldByName("gruppo").asString();
    return out;
}

// The to-dos and journal entries of `file` as Python's icalendar reads them.
QStringList entriesReadBack(const QString& file)
{
    QProcess python;
    python.start("/usr/bin/python3", {LIST_ENTRIES, file});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qFatal("reader failed: %s", python.readAllStandardError().constData());
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

qint64 addEntry(ArchiveFixture& a, const QString& id, const QString& note, int priority, bool done,
                int percent, const QString& group)
{
    todo::ToDoEntry e;
    e.id = id;
    e.note = note;
    e.priority = priority;
    e.flag = done ? todo::DoneFlag : todo::OpenFlag;
    e.percento = percent;
    e.gruppo = group;
    return todo::cloneEntry(*a.general, e);
}

qint64 addNote(ArchiveFixture& a, const QString& title, const QString& text, const QString& group)
{
    notes::insertNoteAndGroup(a.db, *a.general, {title, text, group}, QDateTime());
    return a.general->insertedKey();
}

} // namespace

class TestIcalToDos final : public QObject
{
    Q_OBJECT
private slots:
    // A mail program's to-dos (done, urgent with a due date and a category,
    // one without a due date, one cancelled) beside an event, and a phone
    // journal app's entries: each comes in as the list and the notes hold it.
    void toDosAndJournalsComeInAsEntriesAndNotes()
    {
        ArchiveFixture a;
        const QByteArray mail = fixture("thunderbird-todos.ics");
        const QByteArray phone = fixture("phone-journal.ics");
        IcsImportReport report = import(a, mail);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.text(), "Tasks added: 1\nTo-do entries added: 3\nNotes added: 0\n"
                                "Already present: 0\nNot imported: 1\n"
                                "  \"Book the ferry\" is cancelled");
        report = import(a, phone);
        QCOMPARE(report.text(), "Tasks added: 0\nTo-do entries added: 1\nNotes added: 2\n"
                                "Already present: 0\nNot imported: 0");

        QCOMPARE(toDoRows(a.db),
                 (QStringList{"Renew the passport||5|Yes|100|",
                              "File the tax return|Receipts are in the blue folder.\nAsk Anna "
                              "about the car, the house and the garden.|9|No|40|Business",
                              "buy a new kettle||1|No|0|", "Water the plants||5|No|0|"}));
        QCOMPARE(noteRows(a.db),
                 (QStringList{"Trip to the lakes|Left at seven; rain until Como.\r\nDinner at the "
                              "harbour.|Holidays",
                              "2026-03-03|Slept badly. Walk before work.|"}));
        QVERIFY(shared::groups::load(a.db, 'L').contains("Business"));
        QVERIFY(shared::groups::load(a.db, 'N').contains("Holidays"));

        // They go out under the UIDs they came with: the apps that wrote
        // them find their own entries again.
        QTemporaryDir dir;
        QCOMPARE(writeIcsFile(a.db, dir.filePath("back.ics"), a.locale, {}), QString());
        QStringList uids;
        for (const QString& line : entriesReadBack(dir.filePath("back.ics")))
            uids << line.section('\t', 0, 1);
        QCOMPARE(
            uids,
            (QStringList{
                "VTODO\t3f0c2b1e-9d41-4c8e-a2b7-5e6f7a8b9c01",
                "VTODO\t8a7b6c5d-4e3f-4a1b-9c8d-7e6f5a4b3c02",
                "VTODO\tc1d2e3f4-a5b6-4c7d-8e9f-0a1b2c3d4e03",
                "VTODO\t1741078800000-6c8d0e2f-3a4b-4c5d-8e7f-8a9b0c1d2e13@at.techbee.jtx",
                "VJOURNAL\t1740859112000-4a6b8c0d-1e2f-4a3b-8c5d-6e7f8a9b0c11@at.techbee.jtx",
                "VJOURNAL\t1740985860000-5b7c9d1e-2f3a-4b4c-9d6e-7f8a9b0c1d12@at.techbee.jtx"}));

        // Again: nothing new.
        const QStringList before = testsupport::archiveDump(a.db);
        report = import(a, mail);
        QCOMPARE(report.toDosAdded + report.notesAdded + report.added, 0);
        QCOMPARE(report.alreadyPresent, 4);
        report = import(a, phone);
        QCOMPARE(report.toDosAdded + report.notesAdded + report.added, 0);
        QCOMPARE(report.alreadyPresent, 3);
        QCOMPARE(testsupport::archiveDump(a.db), before);
    }

    // One to-do or journal entry made of the row's lines: what the list or
    // the notes take of it ("description|priority|flag|percent" or
    // "title|text"), or the reason it is left out.
    void fieldsMapOntoTheListAndTheNotes_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("expected");
        const QByteArray todo = "VTODO", journal = "VJOURNAL";
        QTest::newRow("most urgent")
            << todo << QByteArray("SUMMARY:Chore\r\nPRIORITY:1") << "Chore|9|No|0";
        QTest::newRow("least urgent")
            << todo << QByteArray("SUMMARY:Chore\r\nPRIORITY:9") << "Chore|1|No|0";
        QTest::newRow("middle") << todo << QByteArray("SUMMARY:Chore\r\nPRIORITY:5")
                                << "Chore|5|No|0";
        QTest::newRow("priority left open")
            << todo << QByteArray("SUMMARY:Chore\r\nPRIORITY:0") << "Chore|5|No|0";
        QTest::newRow("no priority, due date") << todo
                                               << QByteArray("SUMMARY:Chore\r\n"
                                                             "DUE;VALUE=DATE:20260430")
                                               << "Chore|5|No|0";
        QTest::newRow("status completed")
            << todo << QByteArray("SUMMARY:Chore\r\nSTATUS:COMPLETED") << "Chore|5|Yes|100";
        QTest::newRow("completion date only")
            << todo << QByteArray("SUMMARY:Chore\r\nCOMPLETED:20260110T100000Z")
            << "Chore|5|Yes|100";
        QTest::newRow("all of it done")
            << todo << QByteArray("SUMMARY:Chore\r\nPERCENT-COMPLETE:100") << "Chore|5|Yes|100";
        QTest::newRow("under way") << todo
                                   << QByteArray("SUMMARY:Chore\r\nSTATUS:IN-PROCESS\r\n"
                                                 "PERCENT-COMPLETE:30")
                                   << "Chore|5|No|30";
        QTest::newRow("summary from the description")
            << todo << QByteArray("DESCRIPTION:\\n  Call the plumber\\nabout the sink")
            << "Call the plumber|5|No|0";
        QTest::newRow("nothing to call it")
            << todo << QByteArray("DESCRIPTION: ") << "has neither summary nor description";
        QTest::newRow("cancelled")
            << todo << QByteArray("SUMMARY:Chore\r\nSTATUS:CANCELLED") << "is cancelled";
        QTest::newRow("one occurrence changed")
            << todo << QByteArray("SUMMARY:Chore\r\nRECURRENCE-ID:20260110T100000Z")
            << "changes one occurrence of a repeated to-do";
        QTest::newRow("journal of two texts")
            << journal << QByteArray("SUMMARY:Log\r\nDESCRIPTION:Morning\r\nDESCRIPTION:Evening")
            << "Log|Morning\r\n\r\nEvening";
        QTest::newRow("journal titled by its text")
            << journal << QByteArray("DESCRIPTION:First line\\nsecond")
            << "First line|First line\r\nsecond";
        QTest::newRow("journal of a date only")
            << journal << QByteArray("DTSTART;VALUE=DATE:20260303") << "2026-03-03|";
        QTest::newRow("nothing in it")
            << journal << QByteArray("CLASS:PUBLIC") << "has neither summary nor text";
        QTest::newRow("journal changing one occurrence")
            << journal << QByteArray("SUMMARY:Log\r\nRECURRENCE-ID;VALUE=DATE:20260110")
            << "changes one occurrence of a repeated journal entry";
    }
    void fieldsMapOntoTheListAndTheNotes()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, lines);
        QFETCH(QString, expected);
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:" + kind +
                                "\r\nUID:1@x\r\nDTSTAMP:20260101T000000Z\r\n" + lines +
                                "\r\nEND:" + kind + "\r\nEND:VCALENDAR\r\n";
        ArchiveFixture a;
        const IcsReading r = readIcs(file, a.locale, Today, Rome);
        QCOMPARE(r.error, QString());
        QStringList got;
        for (const IcsToDo& t : r.toDos)
            got << QStringList{t.entry.id, QString::number(t.entry.priority), t.entry.flag,
                               QString::number(t.entry.percento)}
                       .join('|');
        for (const IcsJournal& j : r.journals)
            got << j.note.title + '|' + j.note.text;
        for (const IcsSkipped& s : r.skipped)
            got << s.reason;
        QCOMPARE(got, QStringList{expected});
    }

    // The list and the notes go out as to-dos and journal entries that an
    // independent reader sees with every field; they come back into another
    // archive as they were (a priority above the nine steps as the most
    // urgent), and into their own archive as nothing new.
    void exportCarriesTheListAndTheNotes()
    {
        ArchiveFixture a;
        a.add("O", draftOn(QDate(2026, 3, 12), "Dentist"));
        const qint64 bank = addEntry(a, "Call the bank",
                                     "Ask about the loan;\nbring the papers, all "
                                     "of them",
                                     12, true, 100, "Money");
        const qint64 fence = addEntry(a, "Paint the fence", "", 3, false, 30, "");
        const qint64 book = addEntry(a, "Read \"War and Peace\", at last", "", 5, false, 0, "");
        const qint64 recipes = addNote(a, "Recipes", "Flour 200 g\r\nEggs: 2", "Kitchen");
        const qint64 empty = addNote(a, "Empty one", "", "");

        QTemporaryDir dir;
        const QString file = dir.filePath("all.ics");
        IcsExport written;
        QCOMPARE(writeIcsFile(a.db, file, a.locale, {}, &written), QString());
        QCOMPARE(written.events, 1);
        QCOMPARE(written.toDos, 3);
        QCOMPARE(written.journals, 2);
        const auto uid = [](const QString& kind, qint64 key) -> QString {
            return kind + '-' + QString::number(key) + "@corvandine-organizer";
        };
        QCOMPARE(entriesReadBack(file),
                 (QStringList{"VTODO\t" + uid("todo", bank) +
                                  "\tCall the bank\tAsk about the loan;\\nbring the papers, all "
                                  "of them\t1\t100\tCOMPLETED\tMoney",
                              "VTODO\t" + uid("todo", fence) +
                                  "\tPaint the fence\t\t7\t30\tIN-PROCESS\t",
                              "VTODO\t" + uid("todo", book) +
                                  "\tRead \"War and Peace\", at last\t\t5\t\tNEEDS-ACTION\t",
                              "VJOURNAL\t" + uid("note", recipes) +
                                  "\tRecipes\tFlour 200 g\\nEggs: 2\t\t\t\tKitchen",
                              "VJOURNAL\t" + uid("note", empty) + "\tEmpty one\t\t\t\t\t"}));

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QStringList mine = testsupport::archiveDump(a.db);
        IcsImportReport report = import(a, bytes);
        QCOMPARE(report.added + report.toDosAdded + report.notesAdded, 0);
        QCOMPARE(report.alreadyPresent, 6);
        QStringList after = testsupport::archiveDump(a.db);
        // The tables of imported UIDs are new, and empty; nothing else changed.
        after.removeIf([](const QString& line) {
            return line.startsWith("TABLE CRics80", Qt::CaseInsensitive) ||
                   line.startsWith("TABLE CRicl80", Qt::CaseInsensitive);
        });
        QCOMPARE(after, mine);

        ArchiveFixture b;
        report = import(b, bytes);
        QCOMPARE(report.added, 1);
        QCOMPARE(report.toDosAdded, 3);
        QCOMPARE(report.notesAdded, 2);
        QStringList expected = toDoRows(a.db);
        expected[0].replace("|12|", "|9|");
        QCOMPARE(toDoRows(b.db), expected);
        QCOMPARE(noteRows(b.db), noteRows(a.db));
        report = import(b, bytes);
        QCOMPARE(report.added + report.toDosAdded + report.notesAdded, 0);
        QCOMPARE(report.alreadyPresent, 6);
    }

    // A to-do another archive of this program exported names its key there,
    // which here is the key of another entry: each goes out under a UID of
    // its own.
    void everyEntryGoesOutUnderAUidOfItsOwn()
    {
        ArchiveFixture a;
        const qint64 mine = addEntry(a, "Mine", "", 5, false, 0, "");
        const QByteArray theirs = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\n"
                                  "UID:" +
                                  toDoUid(mine).toUtf8() +
                                  "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Theirs\r\n"
                                  "END:VTODO\r\nEND:VCALENDAR\r\n";
        QCOMPARE(import(a, theirs).toDosAdded, 1);
        QTemporaryDir dir;
        QCOMPARE(writeIcsFile(a.db, dir.filePath("both.ics"), a.locale, {}), QString());
        QStringList uids;
        for (const QString& line : entriesReadBack(dir.filePath("both.ics")))
            uids << line.section('\t', 1, 2);
        QCOMPARE(uids, (QStringList{toDoUid(mine) + "\tMine", toDoUid(mine + 1) + "\tTheirs"}));
    }

    // The engine refuses the first note (here a rule of the archive that no
    // two notes share a title): the to-do written before it, the tasks and
    // the table of UIDs go as well, and the error reaches the caller.
    void anEngineErrorKeepsNothingOfTheFile()
    {
        ArchiveFixture a;
        addNote(a, "Trip to the lakes", "Written here", "");
        store::Query q(a.db);
        q.setSql({"CREATE UNIQUE INDEX OneTitle ON CRnot80 (id)"});
        q.execSql();
        QByteArray file = fixture("phone-journal.ics");
        file.replace("END:VCALENDAR", "BEGIN:VEVENT\r\nUID:e@x\r\nDTSTAMP:20260101T000000Z\r\n"
                                      "DTSTART;VALUE=DATE:20260310\r\nSUMMARY:Fair\r\n"
                                      "END:VEVENT\r\nEND:VCALENDAR");
        using testsupport::KeyCounters;
        const QStringList before = testsupport::archiveDump(a.db, KeyCounters::LeftOut);
        QVERIFY_THROWS_EXCEPTION(store::SqlError, import(a, file));
        QVERIFY(!a.db.inTransaction());
        QCOMPARE(testsupport::archiveDump(a.db, KeyCounters::LeftOut), before);
    }
};

QTEST_GUILESS_MAIN(TestIcalToDos)
#include "tst_icaltodos.moc"

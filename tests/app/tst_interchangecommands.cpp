// The command line's iCalendar and vCard exports and imports: the files
// carry the archive's tasks and contacts, the imports report what they did.
// What they refuse stands with every other refusal in tests/cli.
#include "../archivedump.h"
#include "../calendar/archivefixture.h"
#include "../cli/commandrun.h"
#include "calendar/taskrecurrence.h"
#include "cli/commandline.h"
#include "platform/clock.h"

#include <QProcess>

using namespace calendar;

namespace {

struct FixedClock final : platform::Clock
{
    QDateTime now() const override { return QDateTime(QDate(2026, 6, 1), QTime(9, 0)); }
};

int rows(store::Database& db, const char* table)
{
    store::Query q(db);
    q.setSql({QStringLiteral("SELECT COUNT(*) AS n FROM ") + table});
    q.open();
    return int(q.fieldByName("n").asInteger());
}

} // namespace

class TestInterchangeCommands final : public QObject
{
    Q_OBJECT
    FixedClock m_clock;
    QTemporaryDir m_files;

    using Run = testsupport::CommandRun;
    Run run(QStringList arguments, const ArchiveFixture& archive)
    {
        cli::Environment env;
        env.clock = &m_clock;
        env.locale = archive.locale;
        env.password = [] { return std::optional<QString>(); };
        env.programFolder = archive.folder.path(); // pictures of imported cards go there
        return testsupport::runCommand(arguments << "--archive" << archive.folder.path(), env);
    }
    QString path(const QString& name) { return m_files.filePath(name); }

private slots:
    void filesCarryTasksAndContacts()
    {
        ArchiveFixture a;
        a.add("W", draftOn(QDate(2026, 6, 2), "Weekly, with a comma"));
        TaskDraft hidden = draftOn(QDate(2026, 6, 3), "Suspended");
        hidden.suspended = true;
        a.add("O", hidden);
        store::Query q(a.db);
        q.setSql({"INSERT INTO CRcon63 (ragsoc, tel) VALUES ('Anna', '061234')"});
        q.execSql();

        Run r = run({"--export", "ics", path("t.ics")}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QCOMPARE(r.out, "Tasks exported: 1\n");
        r = run({"--export", "ics", path("all.ics"), "--include-suspended"}, a);
        QCOMPARE(r.out, "Tasks exported: 2\n");
        r = run({"--export", "vcf", path("c.vcf"), "--vcard", "3.0"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QFile vcf(path("c.vcf"));
        QVERIFY(vcf.open(QIODevice::ReadOnly));
        QVERIFY(vcf.readAll().contains("VERSION:3.0\r\nFN:Anna\r\n"));

        ArchiveFixture b;
        r = run({"--import", "ics", path("all.ics")}, b);
        QCOMPARE(r.code, cli::ExitOk);
        QCOMPARE(r.out, "Tasks added: 2\nAlready present: 0\nNot imported: 0\n");
        r = run({"--import", "ics", path("all.ics")}, b);
        QCOMPARE(r.out, "Tasks added: 0\nAlready present: 2\nNot imported: 0\n");
        r = run({"--import", "vcf", path("c.vcf"), "--mode", "new"}, b);
        QCOMPARE(r.code, cli::ExitOk);
        QCOMPARE(r.out, "Cards read: 1\nContacts imported or updated: 1\nBirthdays added: 0\n");
        QCOMPARE(rows(b.db, "CRarc66"), 2);
        QCOMPARE(rows(b.db, "CRcon63"), 1);
    }

    // Files of other programs with lines no reader takes: those lines are
    // left out and named, the rest comes in.
    void badLinesCostOnlyThemselves()
    {
        ArchiveFixture a;
        Run r = run({"--import", "ics", ICS_FIXTURES "/google-damaged.ics"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QVERIFY2(r.out.startsWith("Tasks added: 3\nAlready present: 0\nNot imported: 1\n"
                                  "  \"Broken start\" has a DTSTART line that cannot be read\n"
                                  "Lines dropped: 9\n"
                                  "  in the calendar: Parse error in property name: "
                                  "SUBCALENDAR-NAME\n"),
                 qPrintable(r.out));
        QVERIFY(r.out.endsWith("  in event \"Review\": No value for LOCATION property\n"));
        QCOMPARE(rows(a.db, "CRarc66"), 3);
        r = run({"--import", "vcf", VCF_FIXTURES "/phone-damaged.vcf"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QVERIFY2(r.out.startsWith("Cards read: 2\nContacts imported or updated: 2\n"
                                  "Birthdays added: 0\nLines dropped: 4\n"),
                 qPrintable(r.out));
        QCOMPARE(rows(a.db, "CRcon63"), 2);
    }

    // A task app's to-dos and a journal app's entries come in as entries of
    // the To Do list and notes; they go out again with the tasks, and the
    // export read back into the archive it came from adds nothing.
    void toDosAndNotesComeAndGo()
    {
        ArchiveFixture a;
        Run r = run({"--import", "ics", ICS_FIXTURES "/thunderbird-todos.ics"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QCOMPARE(r.out, "Tasks added: 1\nTo-do entries added: 3\nNotes added: 0\n"
                        "Already present: 0\nNot imported: 1\n  \"Book the ferry\" is cancelled\n");
        r = run({"--import", "ics", ICS_FIXTURES "/phone-journal.ics"}, a);
        QCOMPARE(r.out, "Tasks added: 0\nTo-do entries added: 1\nNotes added: 2\n"
                        "Already present: 0\nNot imported: 0\n");
        r = run({"--export", "ics", path("lists.ics")}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QCOMPARE(r.out, "Tasks exported: 1\nTo-do entries exported: 4\nNotes exported: 2\n");
        r = run({"--import", "ics", path("lists.ics")}, a);
        QCOMPARE(r.out, "Tasks added: 0\nTo-do entries added: 0\nNotes added: 0\n"
                        "Already present: 7\nNot imported: 0\n");
        ArchiveFixture b;
        r = run({"--import", "ics", path("lists.ics")}, b);
        QCOMPARE(r.out, "Tasks added: 1\nTo-do entries added: 4\nNotes added: 2\n"
                        "Already present: 0\nNot imported: 0\n");
        QCOMPARE(rows(b.db, "CRtod63"), 4);
        QCOMPARE(rows(b.db, "CRnot80"), 2);
    }

    // Outlook names its zones the Windows way, here without defining them:
    // the times come out on the archive's clock, as the agenda shows them.
    void windowsZoneNamesAreKnown()
    {
        ArchiveFixture a;
        qputenv("TZ", "Europe/Rome");
        Run r = run({"--import", "ics", ICS_FIXTURES "/outlook-windows-zones.ics"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QCOMPARE(r.out, "Tasks added: 2\nAlready present: 0\nNot imported: 0\n");
        store::Query q(a.db);
        q.setSql({"SELECT id, datefull, orario, orario2 FROM CRarc66 ORDER BY datefull"});
        q.open();
        QStringList got;
        for (; !q.eof(); q.next())
            got << q.fieldByName("id").asString() + " "
                       + q.fieldByName("datefull").asDate().toString(Qt::ISODate) + " "
                       + storedTime(q.fieldByName("orario").asString())->toString("HH:mm") + "-"
                       + storedTime(q.fieldByName("orario2").asString())->toString("HH:mm");
        QCOMPARE(got, (QStringList{"Budget review 2026-01-19 10:30-11:30",
                                   "Call with New York 2026-01-20 15:00-16:00"}));
    }

    // What the archive does not hold of an imported event or card goes back
    // out with the export, and the export comes in again as nothing new.
    void exportsKeepWhatImportsBrought()
    {
        ArchiveFixture a;
        qputenv("TZ", "Europe/Rome");
        Run r = run({"--import", "ics", ICS_FIXTURES "/outlook-meeting.ics"}, a);
        QCOMPARE(r.out, "Tasks added: 3\nAlready present: 0\nNot imported: 0\n");
        r = run({"--import", "vcf", VCF_FIXTURES "/phones-keep.vcf"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        store::Query q(a.db);
        q.setSql({"UPDATE CRarc66 SET note = 'New agenda' WHERE id = 'Budget review'"});
        q.execSql();

        r = run({"--export", "ics", path("back.ics")}, a);
        QCOMPARE(r.out, "Tasks exported: 4\n"); // and the birthday of the card
        QFile ics(path("back.ics"));
        QVERIFY(ics.open(QIODevice::ReadOnly));
        const QByteArray events = ics.readAll();
        QVERIFY(events.contains("\r\nDESCRIPTION:New agenda\r\n"));
        QVERIFY(events.contains("\r\nLOCATION:Room 4.12\r\n"));
        QVERIFY(events.contains("\r\nTRIGGER:-PT15M\r\n"));
        r = run({"--export", "vcf", path("back.vcf"), "--vcard", "3.0"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QFile vcf(path("back.vcf"));
        QVERIFY(vcf.open(QIODevice::ReadOnly));
        const QByteArray cards = vcf.readAll();
        QVERIFY(cards.contains("\r\nUID:3F2504E0-4F89-11D3-9A0C-0305E82C3301\r\n"));
        QVERIFY(cards.contains("\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/"));

        const QStringList before = testsupport::archiveDump(a.db);
        r = run({"--import", "ics", path("back.ics")}, a);
        QCOMPARE(r.out, "Tasks added: 0\nAlready present: 4\nNot imported: 0\n");
        r = run({"--import", "vcf", path("back.vcf"), "--mode", "update"}, a);
        QCOMPARE(r.code, cli::ExitOk);
        QCOMPARE(testsupport::archiveDump(a.db), before);
    }

    // The iCalendar library writes its own warnings on standard error; the
    // real program says one line for a damaged file all the same, naming
    // what the library complained of, and writes nothing.
    void damagedCalendarSaysOneLine()
    {
        ArchiveFixture a(ArchiveFixture::Place::File);
        QFile damaged(path("damaged.ics"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\n"
                      "SUMMARY:Dentist\r\nDTSTART:20260602T100000\r\nEND:VTODO\r\n"
                      "END:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        damaged.close();
        QProcess p;
        p.start(CORVANDINE_EXE,
                {"--import", "ics", damaged.fileName(), "--archive", a.folder.path()});
        QVERIFY(p.waitForStarted());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(20000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), cli::ExitUsage);
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.startsWith("corvandine: " + damaged.fileName() + ": "), qPrintable(err));
        QVERIFY2(err.contains("Encountered END before BEGIN"), qPrintable(err));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString());
        QCOMPARE(rows(a.db, "CRarc66"), 0);
    }
};

QTEST_GUILESS_MAIN(TestInterchangeCommands)
#include "tst_interchangecommands.moc"

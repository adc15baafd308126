// The five documents, written as plain text and compared byte for byte, so
// every line, blank and heading is checked. The plans read a real archive.
#include "../calendar/archivefixture.h"
#include "documents/producers.h"
#include "store/query.h"

#include <QTest>

using documents::ProducedDocument;
using documents::TasksDocumentOptions;

namespace {

// Monday 7 December 2026. Every range and every expected heading is counted from it, so
// Monday.addDays(1) is Tuesday 8 and Monday.addDays(7) is Monday 14.
const QDate Monday(2026, 12, 7);

// Joins the document's lines as plain text. The expected values show each line ending in CRLF,
// blank lines included.
QByteArray text(const ProducedDocument& doc)
{
    return documents::txtBytes(doc.lines);
}

// A result set as a list statement returns it: all columns as text.
store::ResultSet rowsOf(const QStringList& names, const QList<QStringList>& rows)
{
    // Every column is declared Plain, and values are appended row by row and column by column.
    // Each inner list must therefore hold exactly as many values as there are names, or later rows
    // shift into the wrong columns.
    store::ResultSet set;
    set.reset(names, std::vector<store::ResultSet::ColumnKind>(
                         size_t(names.size()), store::ResultSet::ColumnKind::Plain));
    for (const QStringList& row : rows) {
        for (const QString& value : row) {
            // A null QString goes in as a null. Any other value, empty text included, goes in as
            // UTF-8 text with its byte length.
            if (value.isNull()) {
                set.appendNull();
            } else {
                const QByteArray utf8 = value.toUtf8();
                set.appendText(utf8.constData(), int(utf8.size()));
            }
        }
    }
    return set;
}

} // namespace

class TestProducers final : public QObject
{
    Q_OBJECT

    ArchiveFixture m_archive;
    // The long pattern gives day headings such as "Monday 7 December 2026". The fixed English US
    // locale makes day and month names match the expected bytes whatever the machine's locale.
    calendar::DatePatterns m_patterns{QStringLiteral("dddd d mmmm yyyy"), QStringLiteral("d mmmm"),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};

private slots:
    // Runs once, so all tests share these three tasks. Dentist is on Tuesday 8 with times and a
    // two-line note, Gym falls on Mondays, and Resting is a suspended task on Wednesday 9.
    void initTestCase()
    {
        calendar::TaskDraft dentist = draftOn(Monday.addDays(1), QStringLiteral("Dentist"));
        dentist.from = QStringLiteral("09:30");
        dentist.to = QStringLiteral("10:00");
        // The CRLF inside the note comes out as two separate document lines under the task.
        dentist.note = QStringLiteral("bring card\r\nfloor 2");
        m_archive.add(QStringLiteral("O"), dentist);
        const qint64 gym =
            m_archive.add(QStringLiteral("W"), draftOn(Monday, QStringLiteral("Gym")));
        // Done for the first Monday: gone from it, back on the next.
        m_archive.writer().setDone(gym, {Monday, QStringLiteral("Y")});
        calendar::TaskDraft resting = draftOn(Monday.addDays(2), QStringLiteral("Resting"));
        resting.suspended = true;
        m_archive.add(QStringLiteral("O"), resting);
    }

    // Each flag letter switches on one option in tasksOfARange: N notes, C checked, F free days, S
    // suspended. The kinds string filters tasks by their kind letters.
    void tasksOfARange_data()
    {
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QByteArray>("expected");

        // Each day block starts with a blank line, then the heading, then "from - to", three
        // spaces and the title. A task with no time shows "__:__".
        const QByteArray dentist = "\r\nTuesday 8 December 2026\r\n09:30 - 10:00   Dentist\r\n";
        const QByteArray gym = "\r\nMonday 14 December 2026\r\n__:__ - __:__   Gym\r\n";
        // Gym is missing from Monday 7 because it was marked done for that day, but it still
        // appears on Monday 14. With notes on, the note lines follow the Dentist line.
        QTest::newRow("notes, done left out until its day")
            << Monday.addDays(7) << "N"
            << "OYMW"
            << "TASKS FROM 7-12-2026 TO 14-12-2026\r\n\r\n" + dentist +
                   "bring card\r\nfloor 2\r\n" + gym;
        QTest::newRow("weekly only") << Monday.addDays(7) << ""
                                     << "W"
                                     << "TASKS FROM 7-12-2026 TO 14-12-2026\r\n\r\n" + gym;
        // When from equals to, the title becomes "DAILY PLAN" with one date. Checked brings the
        // done Gym back onto Monday 7.
        QTest::newRow("checked") << Monday << "C"
                                 << "OYMW"
                                 << QByteArray(
                                        "DAILY PLAN 7-12-2026\r\n\r\n\r\nMonday 7 December 2026\r\n"
                                        "__:__ - __:__   Gym\r\n");
        // Free days add headings for days with no task: Monday 7, whose Gym is done, and Wednesday
        // 9, whose only task is suspended. Monday 14 lies outside this range.
        QTest::newRow("free days")
            << Monday.addDays(2) << "F"
            << "OYMW"
            << "TASKS FROM 7-12-2026 TO 9-12-2026\r\n\r\n\r\nMonday 7 December 2026\r\n" + dentist +
                   "\r\nWednesday 9 December 2026\r\n";
        // Only kind O is kept here. Suspended adds Resting under Wednesday, and Monday gets no
        // heading because free days are off.
        QTest::newRow("suspended")
            << Monday.addDays(2) << "S"
            << "O"
            << "TASKS FROM 7-12-2026 TO 9-12-2026\r\n\r\n" + dentist +
                   "\r\nWednesday 9 December 2026\r\n__:__ - __:__   Resting\r\n";
        // A range ending before it starts still names both dates in the title, but only the start
        // day is listed.
        QTest::newRow("start after end: the start day alone")
            << Monday.addDays(-3) << "F"
            << "OYMW"
            << QByteArray(
                   "TASKS FROM 7-12-2026 TO 4-12-2026\r\n\r\n\r\nMonday 7 December 2026\r\n");
    }

    void tasksOfARange()
    {
        QFETCH(QDate, to);
        QFETCH(QString, flags);
        QFETCH(QString, kinds);
        QFETCH(QByteArray, expected);

        TasksDocumentOptions options;
        options.from = Monday;
        options.to = to;
        options.notes = flags.contains(u'N');
        options.checked = flags.contains(u'C');
        options.freeDays = flags.contains(u'F');
        options.suspended = flags.contains(u'S');
        options.kinds = kinds;
        // The same options and archive always give the same bytes, so any change in spacing or
        // line ends fails the comparison.
        const ProducedDocument doc = documents::tasksDocument(m_archive.db, options, m_patterns);
        QCOMPARE(text(doc), expected);
        // The title line is the first line and must be centred and bold.
        QCOMPARE(doc.lines.front().alignment, documents::Alignment::Centre);
        QCOMPARE(doc.lines.front().style, documents::LineStyle::Bold);
    }

    void theTitleIsTheFileName()
    {
        TasksDocumentOptions options;
        // A one-day range names the file "Daily Plan" plus the date, in mixed case unlike the
        // upper-case title.
        options.from = options.to = Monday;
        QCOMPARE(documents::tasksDocument(m_archive.db, options, m_patterns).fileName,
                 QStringLiteral("Daily Plan 7-12-2026"));
    }

    void weekOfTheShownDay()
    {
        // The flags run Monday to Sunday and pick Monday and Wednesday. The shown day, Wednesday
        // 9, selects the week from Monday 7 to Sunday 13, and Wednesday keeps its heading although
        // it has no task.
        std::array<bool, 7> days{true, false, true, false, false, false, false};
        const ProducedDocument doc = documents::weekDocument(m_archive.db, Monday.addDays(2), days,
                                                             true, false, m_patterns.locale);
        QCOMPARE(doc.fileName, QStringLiteral("Weekly tasks"));
        QCOMPARE(text(doc), QByteArray("WEEKLY TASKS\r\n"
                                       "MONDAY, 7 DECEMBER 2026 - SUNDAY, 13 DECEMBER 2026\r\n"
                                       "\r\n\r\n"
                                       "Monday\r\n__:__ - __:__   Gym\r\n\r\n"
                                       "Wednesday\r\n\r\n"));
    }

    void sectionRows()
    {
        const QStringList names{"datefull", "dayofweek", "orario",    "orario2",
                                "id",       "note",      "flagfatto", "sospeso"};
        // Stored times "  :  " stand for an empty time. The flagfatto and sospeso columns carry Y
        // or N.
        const store::ResultSet rows =
            rowsOf(names, {{"", "Monday", "08:00", "09:00", "Gym", "shoes", "N", "N"},
                           {"", "Friday", "  :  ", "  :  ", "Done", "", "Y", "N"},
                           {"", "Sunday", "  :  ", "  :  ", "Paused", "", "N", "Y"}});
        documents::SectionDocumentOptions options;
        options.notes = true;
        // With only notes on, the done Friday row and the suspended Sunday row are left out,
        // leaving the title, a blank line, the Monday line and its note.
        const ProducedDocument doc = documents::sectionDocument(rows, u'W', options, m_patterns);
        QCOMPARE(doc.fileName, QStringLiteral("Weekly"));
        QCOMPARE(text(doc), QByteArray("WEEKLY\r\n\r\nMonday: 08:00 - 09:00   Gym\r\nshoes\r\n"));
        // Turning on checked and suspended grows the document from four lines to six.
        options.checked = options.suspended = true;
        QCOMPARE(documents::sectionDocument(rows, u'W', options, m_patterns).lines.size(), 6u);
    }

    void contactsUnderLetterHeadings()
    {
        const QStringList names{"ragsoc", "company", "tel", "indirizzo", "gruppo"};
        // The rows are out of order on purpose. A heading is written each time the first letter
        // changes, case ignored, so "anna" goes under A and Aldo, after Bruno, gets a second A
        // heading.
        const store::ResultSet rows =
            rowsOf(names, {{"anna", "Acme", "", "1 Main St\r\nTown", "Friends/Work"},
                           {"Alba", "", "555", "", ""},
                           {"Bruno", "", "", "", ""},
                           {"Aldo", "", "", "", ""}});
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        documents::ContactFields none;
        const QByteArray title = "ADDRESS BOOK FRIENDS/WORK UPDATED AT 9 DECEMBER 2026\r\n\r\n\r\n";
        ProducedDocument doc = documents::contactsDocument(rows, QStringLiteral("Friends/Work"),
                                                           none, Monday.addDays(2), english);
        // The title upper-cases the group name and shows the given date, 9 December.
        QCOMPARE(text(doc), title + "\r\nA\r\nanna\r\nAlba\r\n\r\nB\r\nBruno\r\n\r\nA\r\nAldo\r\n");

        documents::ContactFields some;
        some.company = some.phone = some.address = true;
        doc = documents::contactsDocument(rows, QString(), some, Monday.addDays(2), english);
        QCOMPARE(doc.fileName, QStringLiteral("Contacts"));
        QCOMPARE(doc.lines.at(5).text,
                 QStringLiteral("anna - Company: Acme - Address: 1 Main St Town "));
        QCOMPARE(doc.lines.at(6).text, QStringLiteral("Alba - Phone: 555"));
    }

    void toDoEntries()
    {
        const QStringList names{"id", "priority", "percento", "note", "flag"};
        const store::ResultSet rows = rowsOf(
            names, {{"Buy", "5", "100", "", "Yes"}, {"Call", "12", "0", "at 5\nsharp", "No"}});
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        documents::ToDoDocumentOptions options;
        options.percentage = options.checked = options.notes = true;
        ProducedDocument doc = documents::toDoDocument(rows, options, Monday.addDays(2), english);
        QCOMPARE(doc.fileName, QStringLiteral("To-Do list updated at 9-12-2026"));
        QCOMPARE(text(doc), QByteArray("TO-DO LIST UPDATED AT 9 DECEMBER 2026\r\n\r\n"
                                       "[ X ]  Buy - Done: 100%\r\n"
                                       "[   ]  Call - Done: 0% - Note: at 5 sharp \r\n"));
        options = {};
        options.priority = true;
        doc = documents::toDoDocument(rows, options, Monday.addDays(2), english);
        // With only priority on, there are three lines instead of four, and the last is Call with
        // its priority.
        QCOMPARE(doc.lines.size(), 3u);
        QCOMPARE(doc.lines.back().text, QStringLiteral("[   ]  Call - Priority: 12"));
    }

    void aProposedNameNeverNamesAFolder_data()
    {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("name");
        // Path separators and colons become '-'. Each dot does too, so ".." cannot name a parent
        // folder.
        QTest::newRow("slash") << "Friends/Work"
                               << "Friends-Work";
        QTest::newRow("backslash and colon") << "a\\b:c"
                                             << "a-b-c";
        QTest::newRow("dots") << ".."
                              << "--";
        // A name that is already plain, dashes included, is returned unchanged.
        QTest::newRow("plain") << "To-Do list updated at 9-12-2026"
                               << "To-Do list updated at 9-12-2026";
    }

    void aProposedNameNeverNamesAFolder()
    {
        QFETCH(QString, proposed);
        QFETCH(QString, name);
        QCOMPARE(documents::fileNameOf(proposed), name);
    }

    void documentTimes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // An empty stored time keeps its separator, with underscores in place of the spaces. A
        // real time passes through unchanged.
        QTest::newRow("full stop") << "  .  "
                                   << "__.__";
        QTest::newRow("colon") << "  :  "
                               << "__:__";
        QTest::newRow("time") << "09:30"
                              << "09:30";
    }

    void documentTimes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(documents::documentTimeText(stored), shown);
    }
};

// Runs the tests without a GUI application, since the documents are built and compared as text
// only.
QTEST_GUILESS_MAIN(TestProducers)
#include "tst_producers.moc"

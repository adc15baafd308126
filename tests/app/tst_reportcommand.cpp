// "corvandine --report" on a real archive: the PDF it writes, read back with
// pdftotext and pdfinfo.
#include "../calendar/archivefixture.h"
#include "../pdfreadback.h"
#include "cli/commandline.h"
#include "documents/ui/reportpainter.h"
#include "platform/testing/manualclock.h"

#include <QTextStream>

// Every row writes report.pdf into the fixture's archive folder, so all rows share one archive
// that initTestCase fills once before the first row runs.
class TestReportCommand final : public QObject
{
    Q_OBJECT

    ArchiveFixture m_archive;
    // The fixed day every row reports on; the plan rows pass --date 2026-12-09 and the manual
    // clock reads 08:00 on it, so changing it means changing the data rows too.
    const QDate m_day{2026, 12, 9};

    // Runs the command line against the fixture archive, appending --archive itself, with a manual
    // clock and the real PDF painter. Both output streams are joined into *error, so a passing
    // call must print nothing at all. A nullopt exit code becomes -1 so it can never compare equal
    // to an exit status.
    int report(const QStringList& arguments, QString* error = nullptr)
    {
        QString output;
        QString text;
        QTextStream out(&output);
        QTextStream err(&text);
        const platform::ManualClock clock{QDateTime(m_day, QTime(8, 0))};
        cli::Environment env;
        env.clock = &clock;
        // Hands painting to the window library's PDF writer; the last test shows that without a
        // painter in the environment the command line returns nullopt instead of an exit code.
        env.paintReports = [](const std::vector<documents::ReportContent>& reports,
                              const QString& file) {
            return documents::ui::writeReportPdf(reports, file);
        };
        const auto code = cli::runCommandLine(
            arguments + QStringList{"--archive", m_archive.folder.path()}, out, err, env);
        if (error)
            *error = output + text;
        return code.value_or(-1);
    }

private slots:
    void initTestCase()
    {
        calendar::TaskDraft dentist = draftOn(m_day, QStringLiteral("Dentist"));
        dentist.from = QStringLiteral("09:30");
        dentist.note = QStringLiteral("bring the card");
        // Only Dentist falls on m_day, with a time and a note; Plumber falls on the next day, so
        // the one-day plan must leave it out and the two-day plan must show it.
        m_archive.add(QStringLiteral("O"), dentist);
        m_archive.add(QStringLiteral("O"), draftOn(m_day.addDays(1), QStringLiteral("Plumber")));
        // One contact written straight into the contacts table; the contacts row reads back its
        // name, company and phone.
        store::Query q(m_archive.db);
        q.setSql({"INSERT INTO CRcon63 (ragsoc, company, tel) VALUES (\"Anna Rossi\", \"Acme\", "
                  "\"555 0101\")"});
        q.execSql();
    }

    void writesTheReport_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("size");
        // The plan row expects only the day's entry, so "Plumber" is listed as absent and the
        // count is 1.
        QTest::newRow("plan") << QStringList{"plan", "--date", "2026-12-09"}
                              << QStringList{"Daily Plan", "Wednesday 9 December 2026",
                                             "Dentist",    "bring the card",
                                             "Entries: 1", "Page: 1"}
                              << QStringList{"Plumber"} << "842 x 595";
        QTest::newRow("two days") << QStringList{"plan", "--date", "2026-12-09", "--days", "2"}
                                  << QStringList{"Dentist", "Plumber", "Thursday 10 December"}
                                  << QStringList{} << "842 x 595";
        QTest::newRow("one-shot") << QStringList{"oneshot"}
                                  << QStringList{"One Shot", "Dentist", "Plumber", "Entries: 2"}
                                  << QStringList{} << "842 x 595";
        QTest::newRow("contacts") << QStringList{"contacts"}
                                  << QStringList{"Contacts", "Group: Tutti", "Anna Rossi", "Acme",
                                                 "555 0101", "Internet",     "Entries: 1"}
                                  << QStringList{} << "842 x 595";
        // The to-do list is empty, yet the report still has one page and counts zero entries; it
        // is the only upright page, 595 x 842 against the landscape 842 x 595 of the others.
        QTest::newRow("to-do, empty, portrait")
            << QStringList{"todo"} << QStringList{"To-Do", "Entries: 0", "Page: 1"} << QStringList{}
            << "595 x 842";
    }

    void writesTheReport()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        QFETCH(QString, size);
        // Skips the row when the tools that read the PDF back are not available.
        SKIP_WITHOUT_POPPLER();
        const QString pdf = m_archive.folder.filePath("report.pdf");
        QString error;
        // The run must exit with cli::ExitOk and leave both streams empty.
        QCOMPARE(report(QStringList{"--report"} + arguments + QStringList{"--pdf", pdf}, &error),
                 cli::ExitOk);
        QCOMPARE(error, QString());
        const QString text = testsupport::pdfText(pdf);
        // Each expected piece must appear in the extracted text; on failure the piece is printed
        // followed by the whole text, to show what came out.
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece + "\n" + text));
        for (const QString& piece : absent)
            QVERIFY2(!text.contains(piece), qPrintable(piece));
        // The page size is matched on pdfinfo's full line, spacing included, so both the
        // orientation and the A4 label are checked.
        QVERIFY(testsupport::pdfInfo(pdf).contains("Page size:       " + size + " pts (A4)"));
    }

    void theTerminalCommandsLeaveTheReportToTheWindowLibrary()
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        // With a default environment, which has no painter, runCommandLine declines the report
        // with nullopt, and paintsWithoutWindow marks these arguments as ones the window library
        // has to serve.
        QCOMPARE(cli::runCommandLine({"--report", "plan", "--pdf", "x.pdf", "--date", "2026-12-09"},
                                     o, e),
                 std::nullopt);
        QVERIFY(cli::paintsWithoutWindow({"--report", "plan"}));
    }
};

QTEST_MAIN(TestReportCommand)
#include "tst_reportcommand.moc"

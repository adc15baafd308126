/*
 * Tests the contacts import and export commands of the command line against a fresh archive for
 * each test. init builds an ArchiveFixture and seeds one contact, Anna, with phone "06 1" and
 * group "Work"; cleanup drops the fixture again. run sends every command to that archive. file
 * writes input CSV files into a temporary folder. rows reads the stored contacts back as
 * "name|phone|group" strings, so the tests can compare the merge result after an import.
 */
#include "../calendar/archivefixture.h"
#include "../cli/commandrun.h"
#include "cli/commandline.h"

using namespace calendar;

class TestContactsCommands final : public QObject
{
    Q_OBJECT
    std::unique_ptr<ArchiveFixture> m_archive;
    // Temporary folder for the CSV files the tests write and export; it lives as long as the test
    // object, across all tests.
    QTemporaryDir m_files;

    using Run = testsupport::CommandRun;
    // Takes the arguments by value and appends "--archive" with the fixture folder, so every
    // command works on this test's archive only.
    Run run(QStringList arguments)
    {
        return testsupport::runCommand(arguments << "--archive" << m_archive->folder.path());
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_files.filePath(name));
        // A short write counts as a failure too, and qFatal stops the whole run rather than
        // letting a test read a truncated file.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return f.fileName();
    }
    QStringList rows()
    {
        store::Query q(m_archive->db);
        // Rows come back ordered by codcon, so the expected lists below follow that order, not the
        // names.
        q.setSql({"SELECT ragsoc, tel, gruppo FROM CRcon63 ORDER BY codcon"});
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fieldByName("ragsoc").asString() + "|" + q.fieldByName("tel").asString() +
                       "|" + q.fieldByName("gruppo").asString();
        return out;
    }

private slots:
    void init()
    {
        m_archive = std::make_unique<ArchiveFixture>();
        store::Query q(m_archive->db);
        // The seeded contact that the imports must merge with instead of duplicating.
        q.setSql({"INSERT INTO CRcon63 (ragsoc, tel, gruppo) VALUES ('Anna', '06 1', 'Work')"});
        q.execSql();
    }
    void cleanup() { m_archive.reset(); }

    // An Outlook export maps itself, commas and all, without options.
    void otherAddressBookMapsItself()
    {
        const Run r = run({"--import", "contacts", CORVANDINE_TEST_DATA "/outlook-contacts.csv"});
        QCOMPARE(r.code, std::optional<int>(cli::ExitOk));
        QCOMPARE(r.out, "Contacts imported or updated: 1\n");
    }

    // The import maps the columns by their names, takes the options, and
    // reads back what the export wrote.
    void importAndExport()
    {
        // The header names the columns in an unusual order and case, and "x" matches no field.
        // "anna" meets the seeded Anna, so the count is 2 although only Bruno is new.
        const QString in = file("in.csv", "x,PHONE,name\n1,555,Bruno\n2,,anna\n");
        Run r = run({"--import", "contacts", in, "--delimiter", ",", "--mode", "integrate",
                     "--group", "Cli"});
        QCOMPARE(r.code, std::optional<int>(cli::ExitOk));
        QCOMPARE(r.out, "Contacts imported or updated: 2\n");
        // In integrate mode, anna's empty phone keeps "06 1" and "Cli" is appended to the group
        // "Work". Bruno gets only "Cli".
        QCOMPARE(rows(), QStringList({"anna|06 1|Work Cli", "Bruno|555|Cli"}));

        const QString out = m_files.filePath("out.csv");
        r = run({"--export", "contacts", out, "--layout", "chopped"});
        QCOMPARE(r.code, std::optional<int>(cli::ExitOk));
        QCOMPARE(r.out, "Contacts exported: 2\n");
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The chopped layout writes a semicolon-separated header beginning with the name columns.
        QVERIFY(f.readLine().startsWith("Name;Name2;Name3;Company;"));

        r = run({"--export", "contacts", out});
        QCOMPARE(r.code, std::optional<int>(cli::ExitOk));
        // Round trip: the default export, then an import that clears the table first, must give
        // back the same rows.
        r = run({"--import", "contacts", out, "--delete-all", "--mode", "new"});
        QCOMPARE(r.code, std::optional<int>(cli::ExitOk));
        QCOMPARE(rows(), QStringList({"anna|06 1|Work Cli", "Bruno|555|Cli"}));
    }

};

QTEST_GUILESS_MAIN(TestContactsCommands)
#include "tst_contactscommands.moc"

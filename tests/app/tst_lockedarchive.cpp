// The command line and an archive the window opens locked: every command
// that reads the archive wants its password as one line on standard input,
// refuses without it (exit 2, one line on stderr, nothing written) and never
// takes it as an argument. An archive that opens unlocked is read without
// touching standard input.
#include "../cli/commandrun.h"
#include "lock/passwordhash.h"
#include "store/database.h"
#include "store/query.h"
#include "store/schema.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Hashes the whole file with SHA-256, or returns an empty array when the file cannot be opened.
// The tests compare a hash taken before a command with one taken after, so equal hashes mean the
// command left the archive file unwritten.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestLockedArchive final : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString archiveFolder() const { return m_dir.filePath("archive"); }
    // The file sits inside the folder that every command receives after "--archive", so the
    // commands are given the folder and never this path.
    QString archivePath() const { return m_dir.filePath("archive/coarc.abs"); }

    // Sets the password column and "Lock on startup" of the archive.
    void lockWith(const QString& psw, const QString& blocco)
    {
        // The UPDATE has no WHERE, so every row of CRset63 gets the new password and lock flag.
        // All rows share one archive, and each test row overwrites the lock state left by the row
        // before it.
        store::Database db;
        db.open(archivePath());
        store::Query q(db);
        q.setSql({"UPDATE CRset63 SET psw = :psw, blocco = :blocco"});
        q.setText("psw", psw);
        q.setText("blocco", blocco);
        q.execSql();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(archiveFolder()));
        store::Database db;
        db.create(archivePath());
        store::Query general(db);
        store::Query settings(db);
        store::ArchiveEnvironment env;
        env.archiveFolder = archiveFolder();
        env.programFolder = m_dir.path();
        store::ArchiveBuilder(db, general, settings, env).build();
        general.setSql({"INSERT INTO CRtod63 (id, priority, flag, percento) VALUES (\"Call Ann\", "
                        "5, \"No\", 0)"});
        general.execSql();
        QFile contacts(m_dir.filePath("in.csv"));
        QVERIFY(contacts.open(QIODevice::WriteOnly));
        // A header and one contact, separated by semicolons with CRLF line ends. QFile closes the
        // file when it goes out of scope.
        contacts.write("Name;Phone\r\nAnna Rossi;123\r\n");
    }

    // Six commands with five lock cases each make 30 rows. Four more rows on the agenda command
    // bring the total to 34.
    void commands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("psw"); // "hash:" + password, or as stored
        QTest::addColumn<QString>("blocco");
        QTest::addColumn<std::optional<QByteArray>>("input"); // nullopt: input left open
        QTest::addColumn<int>("code");
        // The "hash:" prefix tells commands() to store lock::hashPassword of the rest. A value
        // without the prefix is stored as it is.
        const QString hash = "hash:Secret9";
        const QStringList commands[] = {
            {"--agenda", "2026-03-16", "--archive", "<archive>"},
            {"--export", "todo", "<out>", "--archive", "<archive>"},
            {"--export", "plan", "<out>", "--date", "2026-03-16", "--archive", "<archive>"},
            {"--export", "contacts", "<out>", "--archive", "<archive>"},
            {"--report", "todo", "--pdf", "<out>", "--archive", "<archive>"},
            {"--import", "contacts", "<in>", "--archive", "<archive>"},
        };
        for (const QStringList& command : commands) {
            const QString name = command.mid(0, 2).join(' ');
            const auto row = [&name](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(name + QStringLiteral(", ") + QLatin1String(what)));
            };
            // With empty input, standard input ends at once, so no password arrives and the
            // command exits with 2.
            row("no password") << command << hash << "Y" << std::optional<QByteArray>("") << 2;
            row("wrong password") << command << hash << "Y"
                                  << std::optional<QByteArray>("Secret8\n") << 2;
            // "secret9" against "Secret9" is refused, so the check is case-sensitive.
            row("other letter case")
                << command << hash << "Y" << std::optional<QByteArray>("secret9\n") << 2;
            row("right password") << command << hash << "Y"
                                  << std::optional<QByteArray>("Secret9\n") << 0;
            // With blocco "N", input stays open. A command that tried to read a password would
            // hang, so exit 0 shows it never read.
            row("no lock on startup, input untouched")
                << command << hash << "N" << std::optional<QByteArray>() << 0;
        }
        const QStringList agenda = commands[0];
        // Even with the right password given as "--password Secret9", empty input still gives 2.
        QTest::newRow("password as an argument")
            << (agenda + QStringList{"--password", "Secret9"}) << hash << "Y"
            << std::optional<QByteArray>("") << 2;
        // The stored value is plain "Secret9" and the line ends in CRLF. It is accepted, and
        // commands() then checks that the file hash is unchanged, so nothing rewrites the stored
        // password.
        QTest::newRow("old plain text, right, left as it is")
            << agenda << "Secret9"
            << "Y" << std::optional<QByteArray>("Secret9\r\n") << 0;
        QTest::newRow("old plain text, wrong") << agenda << "Secret9"
                                               << "Y" << std::optional<QByteArray>("Secret\n") << 2;
        // An empty stored password with blocco "Y" still opens without asking.
        QTest::newRow("no password, input untouched") << agenda << ""
                                                      << "Y" << std::optional<QByteArray>() << 0;
    }
    void commands()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, psw);
        QFETCH(QString, blocco);
        QFETCH(std::optional<QByteArray>, input);
        QFETCH(int, code);
        // mid(5) drops the five characters of "hash:", so "hash:Secret9" stores the hash of
        // "Secret9".
        lockWith(psw.startsWith("hash:") ? lock::hashPassword(psw.mid(5)) : psw, blocco);
        // The hash is taken after lockWith, so only the command's own writes can change it.
        const QByteArray before = fileHash(archivePath());
        QTemporaryDir out;
        const QString outFile = out.filePath("out.file");
        // The output goes into a fresh temporary folder, so outFile cannot exist beforehand. The
        // check that no file exists after a refusal depends on this.
        arguments.replaceInStrings("<archive>", archiveFolder());
        arguments.replaceInStrings("<out>", outFile);
        arguments.replaceInStrings("<in>", m_dir.filePath("in.csv"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets the child process start without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // With the input left open, a command that waited for a password
        // would never end.
        const testsupport::ProgramRun r = testsupport::runProgram(arguments, input, {}, env, 20000);
        // A code of -1 is read as the command not ending within the 20000 ms limit.
        QVERIFY2(r.code != -1, "the command waited for input");
        const QByteArray& err = r.err;
        QCOMPARE(r.code, code);
        if (code == 0) {
            // Import is left out of the hash check because it adds the contact to the archive.
            QVERIFY2(err.isEmpty(), err.constData());
            // Reading never writes, an old plain-text password included.
            if (!arguments.contains("--import"))
                QCOMPARE(fileHash(archivePath()), before);
            return;
        }
        // A refusal prints exactly one line on stderr with the program prefix, prints nothing on
        // stdout, creates no output file and leaves the archive byte for byte unchanged.
        QCOMPARE(err.count('\n'), 1);
        QVERIFY(err.startsWith("corvandine: "));
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFileInfo::exists(outFile));
        QCOMPARE(fileHash(archivePath()), before);
    }
};

// No QApplication is needed here, because the commands run in a separate process.
QTEST_GUILESS_MAIN(TestLockedArchive)
#include "tst_lockedarchive.moc"

/*
 * Tests ArchiveFolder on a fresh temporary folder, with a scripted prompter, a manual clock and a
 * recording desktop. init() resets the prompter and the shared AppState, so every test starts with
 * its archive folder at the default folder and with empty answer and file queues. folder() builds
 * a new ArchiveFolder over that same AppState, which lets a test read m_state after a call to see
 * where the archive folder went. A test queues prompter answers and chosen files before the call
 * that asks for them, then reads what was shown from m_prompter.shown. The cases cover opening a
 * new, corrupt or pending-restore archive, following a redirect, backup, restore and changing the
 * folder.
 */
#include "app/archivefolder.h"
#include "platform/testing/manualclock.h"
#include "platform/testing/recordingdesktop.h"
#include "platform/testing/scriptedprompter.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/sqlerror.h"

#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

using namespace app;

class TestArchiveFolder final : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that init() can replace it, which removes the previous test's folder and
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::ScriptedPrompter m_prompter;
    // The name under which a replaced archive is kept is built from this clock time, as
    // pendingRestoreIsSwappedIn checks.
    platform::ManualClock m_clock{QDateTime(QDate(2026, 12, 10), QTime(8, 5, 9))};
    platform::RecordingDesktop m_desktop;
    shared::AppState m_state;

    // Each call builds a new object, but all of them share m_state and the same services, so
    // changes to the folder settings carry over between them.
    std::unique_ptr<ArchiveFolder> folder()
    {
        return std::make_unique<ArchiveFolder>(m_state,
                                               shared::Services{m_prompter, m_clock, m_desktop});
    }

    // A real archive with one task whose description is `marker`.
    void makeArchive(const QString& path, const QString& marker)
    {
        store::Database db;
        db.create(path);
        store::Query general(db), settings(db);
        // Builds the tables first, because the insert below needs the table it writes to.
        store::ArchiveBuilder(db, general, settings, {}).build();
        // The marker is bound to :id on the next line, so each test's archive can be told apart by
        // its one row.
        general.setSql({QStringLiteral("INSERT INTO CRarc66 (id, flag) values (:id, \"O\")")});
        general.setText(QStringLiteral("id"), marker);
        general.execSql();
    }

    QString taskIn(store::Database& db)
    {
        store::Query q(db);
        q.setSql({QStringLiteral("SELECT id FROM CRarc66")});
        q.open();
        // Returns the id of the first row the query yields, which is the only row that makeArchive
        // inserts.
        return q.fieldByName(QStringLiteral("id")).asString();
    }

    QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        // An unreadable file gives an empty array, so a comparison fails instead of the test
        // stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prompter = platform::ScriptedPrompter();
        m_state = shared::AppState();
        m_state.programFolder = m_dir->path();
        m_state.defaultArchiveFolder = m_dir->filePath(QStringLiteral("myarcs"));
        // The default folder is not created here; emptyFolderGetsANewArchive relies on openArchive
        // creating it together with coarc.abs.
        m_state.archiveFolder = m_state.defaultArchiveFolder;
    }

    void emptyFolderGetsANewArchive()
    {
        store::Database db;
        folder()->openArchive(db);
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("myarcs/coarc.abs"))));
        QVERIFY(db.isOpen());
    }

    void pendingRestoreIsSwappedIn()
    {
        QDir().mkpath(m_state.archiveFolder);
        // Both files are real archives, so the test can tell by their markers which one ends up
        // open and which one is kept.
        makeArchive(store::databaseFilePath(m_state.archiveFolder), QStringLiteral("old"));
        makeArchive(store::pendingRestorePath(m_state.archiveFolder), QStringLiteral("restored"));
        store::Database db;
        folder()->openArchive(db);
        QCOMPARE(taskIn(db), QStringLiteral("restored"));
        QVERIFY(!QFile::exists(store::pendingRestorePath(m_state.archiveFolder)));
        store::Database kept;
        kept.open(
            QDir(m_state.archiveFolder).filePath(QStringLiteral("coarc-2026-12-10-08-05-09.abs")));
        QCOMPARE(taskIn(kept), QStringLiteral("old"));
    }

    void corruptArchiveIsReportedAndLeftAlone()
    {
        QDir().mkpath(m_state.archiveFolder);
        const QString path = store::databaseFilePath(m_state.archiveFolder);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, '\x5a'));
        f.close();
        store::Database db;
        try {
            folder()->openArchive(db);
            QFAIL("opened a corrupt archive");
        } catch (const store::SqlError& e) {
            // The error carries the class name EDatabaseFileError and a message that names the
            // file's path.
            QCOMPARE(e.className(), QStringLiteral("EDatabaseFileError"));
            QVERIFY(e.message().contains(path));
        }
        QCOMPARE(bytesOf(path), QByteArray(5000, '\x5a'));
    }

    void redirectToAnExistingFolderIsFollowed()
    {
        const QString shared = m_dir->filePath(QStringLiteral("shared"));
        QDir().mkpath(shared);
        QVERIFY(store::writeRedirect(m_state.defaultArchiveFolder, shared));
        folder()->readNetFolder();
        QCOMPARE(m_state.archiveFolder, shared);
        // Following a redirect to a folder that exists shows no message at all.
        QVERIFY(m_prompter.shown.isEmpty());
    }

    void vanishedRedirect_data()
    {
        QTest::addColumn<bool>("lookAgain");
        QTest::newRow("No deletes the redirect") << false;
        QTest::newRow("Yes keeps it for next time") << true;
    }

    void vanishedRedirect()
    {
        QFETCH(bool, lookAgain);
        const QString gone = m_dir->filePath(QStringLiteral("gone"));
        QVERIFY(store::writeRedirect(m_state.defaultArchiveFolder, gone));
        // The single queued answer replies to the question compared below.
        m_prompter.answers.enqueue(lookAgain);
        auto archive = folder();
        archive->readNetFolder();
        QCOMPARE(m_state.archiveFolder, m_state.defaultArchiveFolder);
        // Falling back to the default folder does not set restoreBlocked.
        QVERIFY(!m_state.restoreBlocked);
        QCOMPARE(m_prompter.shown.first().text,
                 QStringLiteral("I have not found the archive folder (") + gone +
                     QStringLiteral("), so I went back to default folder (") +
                     m_state.defaultArchiveFolder +
                     QStringLiteral("). Do I look for it at the next reboot?"));
        QCOMPARE(archive->isRedirected(), lookAgain);
        // After No, one more message follows the question; after Yes, the question is the only one
        // shown.
        QCOMPARE(m_prompter.shown.size(), lookAgain ? 1 : 2);
    }

    void backupIsAValidArchive()
    {
        store::Database db;
        auto archive = folder();
        archive->openArchive(db);
        store::Query general(db), settings(db);
        store::ArchiveBuilder(db, general, settings, {}).build();
        const QString target = m_dir->filePath(QStringLiteral("copy.abs"));
        m_prompter.files.enqueue(target);
        // The first save goes to a file that does not exist yet, so no overwrite question is asked
        // and the saved copy opens as an archive.
        QVERIFY(archive->backup(db));
        store::Database copy;
        copy.open(target);
        QVERIFY(copy.tableExists(QStringLiteral("CRset63")));

        // Overwriting is asked; "No" leaves the file as it was.
        const QByteArray before = bytesOf(target);
        m_prompter.files.enqueue(target);
        // The second save targets the same file, so the overwrite question comes, and the queued
        // No makes backup return false.
        m_prompter.answers.enqueue(false);
        QVERIFY(!archive->backup(db));
        QCOMPARE(m_prompter.shown.last().text, QStringLiteral("Overwrite \"copy.abs\"?"));
        QCOMPARE(bytesOf(target), before);
    }

    void backupOntoTheArchiveInUseIsRefused_data()
    {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("the same path") << QStringLiteral("same");
        QTest::newRow("through \"..\"") << QStringLiteral("dotdot");
        QTest::newRow("doubled separators") << QStringLiteral("slashes");
        QTest::newRow("a symbolic link") << QStringLiteral("symlink");
        QTest::newRow("a link to its folder") << QStringLiteral("folderlink");
        QTest::newRow("a hard link") << QStringLiteral("hardlink");
    }

    // Writing the copy would put a new file in place of the open one: every
    // later edit would go to a file no longer in the folder.
    void backupOntoTheArchiveInUseIsRefused()
    {
        QFETCH(QString, spelling);
        store::Database db;
        auto archive = folder();
        archive->openArchive(db);
        store::Query general(db), settings(db);
        store::ArchiveBuilder(db, general, settings, {}).build();
        const QString live = db.path();
        // Each row names the live file in a different way: a literal path, a path through "..",
        // doubled separators, a symbolic link to the file or to its folder, or a hard link, which
        // is a second name for the same file data.
        QString target = live;
        if (spelling == u"dotdot")
            target = m_dir->filePath(QStringLiteral("myarcs/../myarcs/coarc.abs"));
        else if (spelling == u"slashes")
            target = m_dir->path() + QStringLiteral("//myarcs//coarc.abs");
        else if (spelling == u"symlink") {
            target = m_dir->filePath(QStringLiteral("link.abs"));
            QVERIFY(QFile::link(live, target));
        } else if (spelling == u"folderlink") {
            QVERIFY(QFile::link(m_state.archiveFolder, m_dir->filePath(QStringLiteral("arcs"))));
            target = m_dir->filePath(QStringLiteral("arcs/coarc.abs"));
        } else if (spelling == u"hardlink") {
            target = m_dir->filePath(QStringLiteral("hard.abs"));
            std::filesystem::create_hard_link(live.toStdString(), target.toStdString());
        }
        m_prompter.files.enqueue(target);
        // If the code asked an overwrite question, this Yes would let the copy go ahead; the check
        // below that exactly one message was shown proves that no question was asked.
        m_prompter.answers.enqueue(true); // would overwrite if asked
        QVERIFY(!archive->backup(db));
        QCOMPARE(m_prompter.shown.size(), 1);
        QCOMPARE(m_prompter.shown.last().kind, platform::Prompter::Kind::Warning);
        QCOMPARE(m_prompter.shown.last().text,
                 QStringLiteral("I can not write the backup over the archive in use: \"") + target +
                     QStringLiteral("\". Please choose another file."));

        // An edit made afterwards is in the archive the next start opens.
        general.setSql(
            {QStringLiteral("INSERT INTO CRarc66 (id, flag) values (\"later\", \"O\")")});
        general.execSql();
        db.close();
        store::Database next;
        next.open(live);
        // The row inserted after the refused backup is read back from the live path, so the open
        // archive was never replaced.
        QCOMPARE(taskIn(next), QStringLiteral("later"));
    }

    void restoreRefusesAFileThatIsNoArchive()
    {
        store::Database db;
        auto archive = folder();
        archive->openArchive(db);
        const QString junk = m_dir->filePath(QStringLiteral("junk.abs"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an archive at all, just some text that is long enough to be read");
        f.close();
        m_prompter.files.enqueue(junk);
        // A file that is not an archive gives Stay, leaves no pending restore behind and keeps the
        // current archive open.
        QCOMPARE(archive->restore(db, false), ArchiveFolder::Outcome::Stay);
        QVERIFY(m_prompter.shown.last().text.startsWith(QStringLiteral("I can not import!")));
        QVERIFY(!QFile::exists(store::pendingRestorePath(m_state.archiveFolder)));
        QVERIFY(db.isOpen());
    }

    void restoreWritesAutostartIntoTheCopy()
    {
        store::Database db;
        auto archive = folder();
        archive->openArchive(db);
        const QString source = m_dir->filePath(QStringLiteral("backup.abs"));
        makeArchive(source, QStringLiteral("from backup"));
        m_prompter.files.enqueue(source);
        // Passing true makes restore return EndProgram and leaves a pending copy whose autostart
        // column reads "Y".
        QCOMPARE(archive->restore(db, true), ArchiveFolder::Outcome::EndProgram);
        store::Database pending;
        pending.open(store::pendingRestorePath(m_state.archiveFolder));
        store::Query q(pending);
        q.setSql({QStringLiteral("SELECT autostart FROM CRset63")});
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("autostart")).asString(), QStringLiteral("Y"));
    }

    void changeFolderLengthLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("125 characters") << 125 << true;
        QTest::newRow("126 characters") << 126 << false;
    }

    void changeFolderLengthLimit()
    {
        QFETCH(int, length);
        QFETCH(bool, accepted);
        QString path = QStringLiteral("/srv/");
        // The path is padded with x to the total length: for 125, the 5 characters of "/srv/" plus
        // 120 x.
        path += QString(length - path.size(), u'x');
        m_prompter.files.enqueue(path);
        const auto outcome = folder()->change();
        QCOMPARE(outcome == ArchiveFolder::Outcome::EndProgram, accepted);
        // An accepted folder is written as a redirect in the default folder; a refused one writes
        // none, so the read gives no value and compares as an empty string.
        QCOMPARE(store::readRedirect(m_state.defaultArchiveFolder).value_or(QString()),
                 accepted ? path : QString());
        if (!accepted)
            QVERIFY(m_prompter.shown.last().text.endsWith(
                QStringLiteral("Try again with a shorter one at least 1 characters.")));
    }
};

QTEST_GUILESS_MAIN(TestArchiveFolder)
#include "tst_archivefolder.moc"

#include "store/archivecopy.h"
#include "store/database.h"
#include "store/importorigins.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/sqlerror.h"

#include "../archivedump.h"
#include "../serverarchive.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace store;

// Backup and restore of a whole archive, on a file and on a server: the
// backup is a file the program opens like any other, and restoring it
// brings back every row with its key.
class TestArchiveCopy final : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    Database m_db;

    void exec(const QString& text)
    {
        Query q(m_db);
        q.setSql({text});
        q.execSql();
    }

    qint64 insertTask(const QString& id, const QDate& day)
    {
        Query q(m_db);
        q.setSql({QStringLiteral("INSERT INTO CRarc66 (id, note, datefull, flag) values (:id, "
                                 ":note, :d, \"O\")")});
        q.setText(QStringLiteral("id"), id);
        q.setText(QStringLiteral("note"), QStringLiteral("line 1\r\n\"quoted\", ünïcödé"));
        q.setDate(QStringLiteral("d"), day);
        q.execSql();
        return q.insertedKey();
    }

    QStringList tasks()
    {
        Query q(m_db);
        q.setSql({QStringLiteral("SELECT * FROM CRarc66 ORDER BY codimp")});
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.fieldByName(QStringLiteral("codimp")).asInteger())
                       .arg(q.fieldByName(QStringLiteral("id")).asString(),
                            q.fieldByName(QStringLiteral("datefull")).asDate().toString(Qt::ISODate),
                            q.fieldByName(QStringLiteral("note")).asString());
        return out;
    }

private slots:
    void init()
    {
        const QString file = m_dir.filePath(QStringLiteral("coarc.abs"));
        QFile::remove(file);
        m_db.create(testsupport::testArchive(file));
        Query general(m_db);
        Query settings(m_db);
        ArchiveEnvironment env;
        env.archiveFolder = m_dir.path();
        env.programFolder = m_dir.path();
        ArchiveBuilder(m_db, general, settings, env).build();
    }

    void cleanup()
    {
        m_db.close();
        for (const char* name : {"backup.abs", "junk.abs"})
            QFile::remove(m_dir.filePath(QString::fromLatin1(name)));
    }

    void backupThenRestoreBringsBackEveryRow()
    {
        insertTask(QStringLiteral("first"), QDate(2026, 12, 1));
        const qint64 second = insertTask(QStringLiteral("second"), QDate(2027, 2, 28));
        insertTask(QStringLiteral("third"), QDate(2028, 2, 29));
        exec(QStringLiteral("DELETE FROM CRarc66 WHERE codimp = ") + QString::number(second));
        const QStringList saved = tasks();

        const QString backup = m_dir.filePath(QStringLiteral("backup.abs"));
        m_db.compactCopyTo(backup);
        insertTask(QStringLiteral("after the backup"), QDate(2026, 12, 24));
        exec(QStringLiteral("DELETE FROM CRarc66 WHERE id = \"first\""));

        replaceArchive(m_db, backup);
        QCOMPARE(tasks(), saved);
        // A key given out after the restore is above every restored one.
        const qint64 next = insertTask(QStringLiteral("new"), QDate(2026, 12, 25));
        QVERIFY2(next > 3, qPrintable(QString::number(next)));

        // The backup itself is an archive file the program opens.
        Database copy;
        copy.open(backup);
        QVERIFY(!copy.isServer());
        QVERIFY(copy.tableExists(QStringLiteral("CRset63")));
    }

    // What the imports kept of where tasks and contacts came from follows
    // the restored tasks and contacts: a kept row of a task or contact the
    // backup does not hold would otherwise name the new one that gets its
    // key, and be written out as where that one came from.
    void aRestoreKeepsOnlyOriginsOfRestoredRows()
    {
        const QString empty = m_dir.filePath(QStringLiteral("junk.abs"));
        m_db.compactCopyTo(empty); // before any import
        const qint64 kept = insertTask(QStringLiteral("imported"), QDate(2026, 12, 1));
        const qint64 gone = insertTask(QStringLiteral("imported, deleted"), QDate(2026, 12, 2));
        origins::createEventTables(m_db);
        origins::createCardTables(m_db);
        for (const auto& [uid, key] : {std::pair(QStringLiteral("kept@x"), kept),
                                       std::pair(QStringLiteral("gone@x"), gone)}) {
            Query q(m_db);
            q.setSql({QStringLiteral("INSERT INTO CRics80 (uid, codimp) values (:uid, :key)")});
            q.setText(QStringLiteral("uid"), uid);
            q.setInteger(QStringLiteral("key"), key);
            q.execSql();
            q.setSql({QStringLiteral("INSERT INTO CRics81 (uid, original) values (:uid, \"BEGIN:VEVENT\")")});
            q.setText(QStringLiteral("uid"), uid);
            q.execSql();
        }
        exec(QStringLiteral("INSERT INTO CRvcf80 (uid, codcon, original) values (\"\", 7, \"BEGIN:VCARD\")"));
        exec(QStringLiteral("DELETE FROM CRarc66 WHERE codimp = ") + QString::number(gone));
        const QString backup = m_dir.filePath(QStringLiteral("backup.abs"));
        m_db.compactCopyTo(backup);

        const auto rows = [this](const QString& sql) {
            Query q(m_db);
            q.setSql({sql});
            q.open();
            QStringList out;
            for (; !q.eof(); q.next())
                out << q.fieldByName(QStringLiteral("uid")).asString();
            return out;
        };
        replaceArchive(m_db, backup);
        QCOMPARE(rows(QStringLiteral("SELECT uid FROM CRics80")), QStringList{"kept@x"});
        QCOMPARE(rows(QStringLiteral("SELECT uid FROM CRics81")), QStringList{"kept@x"});
        QCOMPARE(rows(QStringLiteral("SELECT uid FROM CRvcf80")), QStringList());

        replaceArchive(m_db, empty);
        QCOMPARE(rows(QStringLiteral("SELECT uid FROM CRics80")), QStringList());
        QCOMPARE(rows(QStringLiteral("SELECT uid FROM CRics81")), QStringList());
    }

    void aFileThatIsNoArchiveChangesNothing()
    {
        insertTask(QStringLiteral("kept"), QDate(2026, 12, 1));
        const QStringList before = tasks();
        const QString junk = m_dir.filePath(QStringLiteral("junk.abs"));
        {
            Database other;
            other.create(junk);
            Query q(other);
            q.setSql({QStringLiteral("CREATE TABLE CRarc66 ( codimp AUTOINC, id CHAR(5) )")});
            q.execSql();
        }
        QVERIFY_THROWS_EXCEPTION(SqlError, replaceArchive(m_db, junk));
        QCOMPARE(tasks(), before);
    }

    // The restore fails once it has dropped and written again the tables
    // before the one it cannot make: every table, row and key counter of the
    // archive is back as it was, and the archive takes writes as before.
    void aRestoreThatFailsHalfWayLeavesTheArchiveAsItWas()
    {
        insertTask(QStringLiteral("kept"), QDate(2026, 12, 1));
        const QString backup = m_dir.filePath(QStringLiteral("backup.abs"));
        m_db.compactCopyTo(backup);
        {
            // The backup's last table has a name the archive already gives an
            // index of a table of its own, which the restore leaves alone.
            Database copy;
            copy.open(backup);
            Query q(copy);
            q.setSql({QStringLiteral("CREATE TABLE CRzz99 ( cod AUTOINC, id CHAR(20) )")});
            q.execSql();
            q.setSql({QStringLiteral("INSERT INTO CRarc66 (id, flag) values (\"restored\", \"O\")")});
            q.execSql();
        }
        exec(QStringLiteral("CREATE TABLE Extra ( cod AUTOINC, id CHAR(20) )"));
        exec(QStringLiteral("CREATE INDEX CRzz99 ON Extra (id)"));
        insertTask(QStringLiteral("after the backup"), QDate(2026, 12, 24));
        exec(QStringLiteral("DELETE FROM CRarc66 WHERE id = \"kept\""));
        const QStringList before = testsupport::archiveDump(m_db);
        QVERIFY(before.join(u'\n').contains(QStringLiteral("\"after the backup\"")));

        QVERIFY_THROWS_EXCEPTION(SqlError, replaceArchive(m_db, backup));
        QVERIFY(!m_db.inTransaction());
        QCOMPARE(testsupport::archiveDump(m_db), before);
        const qint64 next = insertTask(QStringLiteral("next"), QDate(2026, 12, 25));
        QVERIFY2(next > 2, qPrintable(QString::number(next)));
        // Another program sees the same archive.
        Database other;
        other.open(m_db.path());
        QCOMPARE(testsupport::archiveDump(other), testsupport::archiveDump(m_db));
    }
};

QTEST_GUILESS_MAIN(TestArchiveCopy)
#include "tst_archivecopy.moc"

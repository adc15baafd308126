/*
 * Checks Transaction against a scratch table T, made of an auto-increment cod and a text id, in a
 * fresh archive for each test (a file or a database on the test server). Writes go through the
 * insert helper and results are read with ids, ordered by cod so that insert order shows. The
 * tests cover undoing a failed group, nested transactions, what a second connection sees and may
 * write while a group is open, a connection cut by the server mid-group, and a closed database.
 */
#include "store/database.h"
#include "store/query.h"
#include "store/sqlerror.h"
#include "store/transaction.h"

#include <QTemporaryDir>
#include "../serverarchive.h"
#include <QtTest>

using namespace store;

class TestTransaction final : public QObject
{
    Q_OBJECT
private:
    // These are kept for the whole run: init removes the previous test's file and creates the
    // archive again, and cleanup closes the connection.
    QTemporaryDir m_dir;
    Database m_db;

    QString path() const { return m_dir.filePath(QStringLiteral("t.abs")); }
    QString m_location; // the file, or the database on the test server

    // The id goes in as a bound parameter. table may name a table that does not exist, which makes
    // the write fail.
    void insert(const QString& id, const char* table = "T")
    {
        Query q(m_db);
        q.setSql({QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                  QStringLiteral(" (id) values (:id)")});
        q.setText(QStringLiteral("id"), id);
        q.execSql();
    }

    // Static and given a database, so it can read through either connection; ids come back in
    // insert order because cod grows with each row.
    static QStringList ids(Database& db)
    {
        Query q(db);
        q.setSql({QStringLiteral("SELECT id FROM T ORDER BY cod")});
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("id")).asString();
        return out;
    }

private slots:
    void init()
    {
        QFile::remove(path());
        m_location = testsupport::testArchive(path());
        m_db.create(m_location);
        Query q(m_db);
        q.setSql({QStringLiteral("CREATE TABLE T ( cod AUTOINC, id CHAR(50) )")});
        q.execSql();
    }
    void cleanup() { m_db.close(); }

    // The second insert names a missing table, so it throws before commit. Leaving the scope
    // without a commit must also undo the first insert, and the error class is Database.
    void aFailingSecondWriteUndoesTheFirst()
    {
        try {
            Transaction t(m_db);
            insert(QStringLiteral("first"));
            insert(QStringLiteral("second"), "Missing");
            t.commit();
            QFAIL("the second write should fail");
        } catch (const SqlError& error) {
            QCOMPARE(error.className(), errorclass::Database);
        }
        QCOMPARE(ids(m_db), QStringList());
        // The connection is free for the next writes.
        insert(QStringLiteral("after"));
        QCOMPARE(ids(m_db), QStringList{QStringLiteral("after")});
    }

    void endsAsItIsLeft_data()
    {
        QTest::addColumn<bool>("outerCommits");
        QTest::addColumn<bool>("innerCommits");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("both commit") << true << true << QStringList{"outer", "inner"};
        QTest::newRow("inner undone") << true << false << QStringList{"outer"};
        QTest::newRow("outer undone") << false << true << QStringList{};
        QTest::newRow("both undone") << false << false << QStringList{};
    }
    // Nothing is kept unless the outer transaction commits. An inner commit only counts as part of
    // the outer one, and an inner scope left without commit undoes just its own insert.
    void endsAsItIsLeft()
    {
        QFETCH(bool, outerCommits);
        QFETCH(bool, innerCommits);
        QFETCH(QStringList, kept);
        {
            Transaction outer(m_db);
            insert(QStringLiteral("outer"));
            {
                Transaction inner(m_db);
                insert(QStringLiteral("inner"));
                // A text of several statements is a part of its own inside.
                Query q(m_db);
                q.setSql({QStringLiteral("INSERT INTO T (id) values (\"text\");"),
                          QStringLiteral("DELETE FROM T WHERE id = \"text\"")});
                q.execSql();
                if (innerCommits)
                    inner.commit();
            }
            if (outerCommits)
                outer.commit();
            // After a commit the outer transaction is no longer open.
            QVERIFY(!outer.isOpen() || !outerCommits);
        }
        QCOMPARE(ids(m_db), kept);
    }

    void othersSeeNothingUntilTheCommit()
    {
        Database other;
        other.open(m_location);
        // With a busy timeout of 0, the second connection fails at once instead of waiting for the
        // lock.
        other.setBusyTimeout(0);
        Transaction t(m_db);
        for (int i = 0; i < 1000; ++i)
            insert(QString::number(i));
        // None of the 1000 uncommitted rows is visible to the other connection.
        QCOMPARE(ids(other), QStringList());
        // The write lock is held from the start: the other program waits.
        Query write(other);
        write.setSql({QStringLiteral("INSERT INTO T (id) values (\"other\")")});
        QVERIFY_THROWS_EXCEPTION(SqlError, write.execSql());
        t.commit();
        QCOMPARE(ids(other).size(), 1000);
        // A transaction commits once; a second commit throws.
        QVERIFY_THROWS_EXCEPTION(SqlError, t.commit());
    }

    // The server ends the connection (a restart, a network cut) in the middle
    // of a group of writes: the server forgets the writes before the cut, so
    // none after it may be kept either, and the program hears of it. Only
    // once the group is over does the connection come back.
    void aConnectionLostInsideAGroupKeepsNoneOfIt()
    {
        if (!testsupport::onTestServer())
            QSKIP("a file has no connection to lose");
        insert(QStringLiteral("before"));
        Database other;
        other.open(m_location);
        {
            Transaction t(m_db);
            insert(QStringLiteral("first"));
            Query end(other);
            // Ends every other connection to the test database except the one running this query;
            // the single row counted is m_db's connection.
            end.setSql({QStringLiteral("SELECT pg_terminate_backend(pid) AS ended FROM "
                                       "pg_stat_activity WHERE datname = current_database() AND "
                                       "pid <> pg_backend_pid()")});
            end.open();
            QCOMPARE(end.recordCount(), 1);
            QVERIFY_THROWS_EXCEPTION(SqlError, insert(QStringLiteral("second")));
            // A caller that goes on with the group anyway writes nothing.
            QVERIFY_THROWS_EXCEPTION(SqlError, insert(QStringLiteral("third")));
            const auto part = [this] {
                Transaction inner(m_db);
                insert(QStringLiteral("fourth"));
                inner.commit();
            };
            // A nested transaction started after the cut fails too, and so does the commit of the
            // outer group.
            QVERIFY_THROWS_EXCEPTION(SqlError, part());
            QVERIFY_THROWS_EXCEPTION(SqlError, t.commit());
        }
        // Once the group's scope ends, the connection is back. Only the row written before the
        // group remains, and a new insert is visible from the other connection.
        QCOMPARE(ids(m_db), QStringList{QStringLiteral("before")});
        insert(QStringLiteral("after"));
        QCOMPARE(ids(other), (QStringList{QStringLiteral("before"), QStringLiteral("after")}));
    }

    void refusedOnAClosedDatabase()
    {
        m_db.close();
        // Starting a transaction on a closed database throws at construction.
        QVERIFY_THROWS_EXCEPTION(SqlError, Transaction{m_db});
    }
};

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"

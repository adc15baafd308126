/*
 * Runs store::Database and Query against one archive: a file, or a fresh server database when
 * testsupport::onTestServer says so. init creates table T with the same four rows before each
 * test, with cod values 1 to 4, and cleanup closes the archive, so no test sees another's changes.
 * The checks cover where-clause rules, ordering, parameters, value round trips, nulls, running
 * several statements as one, write counts, schema changes, key counters, the cursor, error class
 * names and compacted copies. main doubles as a child process: given --insert-child it runs
 * insertRowsAsChild, so twoProcessesShareOneFile can start two copies of this program that write
 * to the same archive at once.
 */
#include "store/database.h"
#include "store/daynumber.h"
#include "store/query.h"
#include "store/sqlerror.h"

#include "../serverarchive.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

// Child mode: insert `count` rows into the file, one statement each, as a
// second program sharing the archive would. Each insert must name its own
// row as the one it inserted, whatever the other program inserts meanwhile.
int insertRowsAsChild(const QString& path, int count, const QString& tag)
{
    Database db;
    db.open(path);
    Query q(db);
    Query check(db);
    // Reads back the row the insert reports by its key, to see whether it is really this child's
    // row.
    check.setSql({QStringLiteral("SELECT id, qty FROM T WHERE cod = :cod")});
    q.setSql({QStringLiteral("INSERT INTO T (id, qty)"), QStringLiteral("values (:id, :qty)")});
    int foreign = 0;
    for (int i = 0; i < count; ++i) {
        q.setText(QStringLiteral("id"), tag);
        q.setInteger(QStringLiteral("qty"), i);
        q.execSql();
        check.setInteger(QStringLiteral("cod"), q.insertedKey());
        check.open();
        // A row that is missing, or carries another tag or quantity, is counted as foreign.
        if (check.isEmpty() || check.fieldByName(QStringLiteral("id")).asString() != tag ||
            check.fieldByName(QStringLiteral("qty")).asInteger() != i)
            ++foreign;
    }
    if (foreign) {
        fprintf(stderr, "%d inserts named a row that was not theirs\n", foreign);
        // Exit code 2 means wrong keys; 1 means a SqlError, set in main.
        return 2;
    }
    return 0;
}

// Returns the error class name, or "no error" when the action succeeds. Exceptions of other types
// are not caught here.
QString errorClassOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const SqlError& e) {
        return e.className();
    }
    return QStringLiteral("no error");
}

} // namespace

class TestDatabase final : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    Database m_db;
    // The archive under test: a file, or a database on the test server.
    QString m_location;
    // Decided once per test object, so init and every test agree on which kind of archive is used.
    const bool m_server = testsupport::onTestServer();

    QString file(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    void exec(const QString& text)
    {
        Query q(m_db);
        q.addSql(text);
        q.execSql();
    }

    QList<qint64> codesWhere(const QString& where)
    {
        Query q(m_db);
        q.addSql(QStringLiteral("SELECT cod FROM T"));
        q.addSql(QStringLiteral("WHERE ") + where);
        q.addSql(QStringLiteral("ORDER BY cod"));
        q.open();
        QList<qint64> codes;
        for (; !q.eof(); q.next())
            codes.append(q.fieldByName(QStringLiteral("COD")).asInteger());
        return codes;
    }

    int count(const QString& table)
    {
        Query q(m_db);
        q.addSql(QStringLiteral("SELECT * FROM ") + table);
        q.open();
        return q.recordCount();
    }

private slots:
    void init()
    {
        if (m_server) {
            m_location = testsupport::freshServerArchive(QStringLiteral("tst_database"));
        } else {
            m_location = file("t.abs");
            QFile::remove(m_location);
        }
        m_db.create(m_location);
        // qty is never set by the inserts below, so it is null in all four rows; several where
        // clauses and the ordering test rely on that.
        exec(QStringLiteral("CREATE TABLE T ( cod AUTOINC, id CHAR(50), note MEMO, num FLOAT, "
                            "qty INTEGER, d DATE, ok LOGICAL )"));
        Query q(m_db);
        q.setSql({QStringLiteral("INSERT INTO T (id, note, num, d, ok)"),
                  QStringLiteral("values (:id, :note, :num, :d, :ok)")});
        struct Row
        {
            const char* id;
            const char* note;
            double num;
            QDate d;
            bool ok;
        };
        // Rows get cod 1 to 4 in this order: "note" (num 12, 15 March, ok), "Ärger" (3.5), "abc"
        // (no note, num 0), "ABC%" (120).
        const Row rows[] = {
            {"note", "x", 12, QDate(2026, 3, 15), true},
            {"Ärger", "say \"hi\"", 3.5, QDate(2026, 12, 31), false},
            {"abc", nullptr, 0, QDate(2025, 3, 1), false},
            {"ABC%", "äöü", 120, QDate(2026, 1, 1), false},
        };
        for (const Row& r : rows) {
            q.setText(QStringLiteral("id"), QString::fromUtf8(r.id));
            // A null pointer stands for a note left null; row 3 uses it for the IS NULL case.
            if (r.note)
                q.setText(QStringLiteral("note"), QString::fromUtf8(r.note));
            else
                q.setNull(QStringLiteral("note"));
            q.setFloat(QStringLiteral("num"), r.num);
            q.setDate(QStringLiteral("d"), r.d);
            q.setBoolean(QStringLiteral("ok"), r.ok);
            q.execSql();
        }
    }

    void cleanup() { m_db.close(); }

    void whereClauses_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QList<qint64>>("codes");
        using L = QList<qint64>;
        // Double-quoted text is a literal: "note" is compared as text and matches row 1's id, not
        // the column named note.
        QTest::newRow("literal equal to a column name stays text") << "id = \"note\"" << L{1};
        QTest::newRow("literal naming the column itself") << "id = \"id\"" << L{};
        QTest::newRow("exact comparison") << "id = \"ABC\"" << L{};
        QTest::newRow("float against quoted numeral") << "num = \"12\"" << L{1};
        // The comparison is numeric, so only 120 exceeds 100. In text order "12" and "3.5" sort
        // after "100", and rows 1 and 2 would match too.
        QTest::newRow("float against quoted numeral, no text order") << "num > \"100\"" << L{4};
        // LIKE keeps letter case: "a%" matches "abc" but not "ABC%".
        QTest::newRow("like is case-sensitive") << "id LIKE \"a%\"" << L{3};
        QTest::newRow("like with upper is case-blind") << "UPPER(id) LIKE UPPER(\"a%\")" << L{3, 4};
        QTest::newRow("upper folds non-ASCII") << "UPPER(id) = UPPER(\"ärger\")" << L{2};
        QTest::newRow("like on a quote") << "note LIKE \"%\"\"hi\"\"%\"" << L{2};
        // The underscore matches one letter, including "ä".
        QTest::newRow("underscore takes one letter") << "note LIKE \"_öü\"" << L{4};
        QTest::newRow("extract month") << "EXTRACT(MONTH FROM d) = 3" << L{1, 3};
        QTest::newRow("is null") << "note IS NULL" << L{3};
        QTest::newRow("logical true") << "ok = true" << L{1};
        QTest::newRow("logical false") << "ok = FALSE" << L{2, 3, 4};
        QTest::newRow("and, or, parentheses") << "(id = \"abc\" OR id = \"note\") and num >= 0"
                                              << L{1, 3};
        QTest::newRow("not equal") << "id <> \"abc\" and num <= 12" << L{1, 2};
        // AND binds tighter than OR: ok = true and qty is null holds for row 1, and id = "abc"
        // adds row 3.
        QTest::newRow("lower-case keywords") << "id = \"abc\" or ok = true and qty is null"
                                             << L{1, 3};
    }

    void whereClauses()
    {
        QFETCH(QString, where);
        QFETCH(QList<qint64>, codes);
        QCOMPARE(codesWhere(where), codes);
    }

    void orderBySeveralColumns()
    {
        // Rows 1 and 2 get qty 1; in descending order they come before the rows where qty is null.
        // Between them, num 3.5 puts row 2 first. Rows 3 and 4 follow in num order, 0 before 120.
        exec(QStringLiteral("UPDATE T SET qty = 1 WHERE cod <= 2"));
        Query q(m_db);
        q.addSql(QStringLiteral("SELECT cod FROM T ORDER BY qty DESC, num, cod"));
        q.open();
        QList<qint64> codes;
        for (; !q.eof(); q.next())
            codes.append(q.fieldByName(QStringLiteral("cod")).asInteger());
        QCOMPARE(codes, QList<qint64>({2, 1, 3, 4}));
    }

    void dateParameters()
    {
        const auto codes = [this](const QString& where, const QDate& a, const QDate& b) {
            Query q(m_db);
            q.setSql({QStringLiteral("SELECT cod FROM T WHERE ") + where,
                      QStringLiteral("ORDER BY cod")});
            q.setDate(QStringLiteral("a1"), a);
            // a2 is set only when the statement names it, since setting a name the statement lacks
            // raises EParameterError.
            if (q.parameterNames().contains(QStringLiteral("a2")))
                q.setDate(QStringLiteral("a2"), b);
            q.open();
            QList<qint64> out;
            for (; !q.eof(); q.next())
                out.append(q.fieldByName(QStringLiteral("cod")).asInteger());
            return out;
        };
        const QDate day(2026, 3, 15);
        QCOMPARE(codes(QStringLiteral("d = :a1"), day, {}), QList<qint64>({1}));
        QCOMPARE(codes(QStringLiteral("d < :a1"), day, {}), QList<qint64>({3, 4}));
        QCOMPARE(codes(QStringLiteral("d <= :a1"), day, {}), QList<qint64>({1, 3, 4}));
        // BETWEEN includes both ends: 1 January 2026 (row 4) and 15 March 2026 (row 1).
        QCOMPARE(codes(QStringLiteral("d BETWEEN :a1 and :a2"), QDate(2026, 1, 1), day),
                 QList<qint64>({1, 4}));
    }

    void valuesRoundTrip()
    {
        // A date with a time is written into the DATE column, and the time must come back as well.
        const QDateTime when(QDate(2026, 12, 10), QTime(14, 30, 15));
        Query q(m_db);
        q.setSql({QStringLiteral("UPDATE T SET d = :d, qty = :q, note = :n WHERE cod = 3")});
        q.setDateTime(QStringLiteral("d"), when);
        q.setInteger(QStringLiteral("q"), 42);
        q.setText(QStringLiteral("n"), QStringLiteral("line 1\r\nline \"2\" 'x' ;:z"));
        q.execSql();
        q.setSql({QStringLiteral("SELECT * FROM T WHERE cod = 3")});
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("d")).asDateTime(), when);
        // The integer reads back as text "42", and the field name matches in any letter case.
        QCOMPARE(q.fieldByName(QStringLiteral("Qty")).asString(), QStringLiteral("42"));
        QCOMPARE(q.fieldByName(QStringLiteral("note")).asString(),
                 QStringLiteral("line 1\r\nline \"2\" 'x' ;:z"));
        // Columns the UPDATE did not touch keep row 3's values from init.
        QCOMPARE(q.fieldByName(QStringLiteral("num")).asFloat(), 0.0);
        QCOMPARE(q.fieldByName(QStringLiteral("ok")).asBoolean(), false);
    }

    void nullReadsAsEmptyZeroFalse()
    {
        // Only id is given, so every other column of this row is null.
        exec(QStringLiteral("INSERT INTO T (id) values (\"bare\")"));
        Query q(m_db);
        q.addSql(QStringLiteral("SELECT * FROM T WHERE id = \"bare\""));
        q.open();
        for (const char* name : {"note", "num", "qty", "d", "ok"}) {
            const Field f = q.fieldByName(QString::fromUtf8(name));
            QVERIFY(f.isNull());
            QCOMPARE(f.asString(), QString());
            QCOMPARE(f.asInteger(), 0);
            QCOMPARE(f.asFloat(), 0.0);
            QCOMPARE(f.asBoolean(), false);
        }
    }

    void parameterUsedTwiceAndInTwoStatements()
    {
        Query q(m_db);
        // :v appears twice and :V once, in two statements; one setInteger fills them all. The
        // second update therefore targets cod 3.
        q.addSql(QStringLiteral("UPDATE T SET qty = :v WHERE cod = :v;"));
        q.addSql(QStringLiteral("UPDATE T SET num = :V WHERE cod = :v + 1"));
        q.setInteger(QStringLiteral("v"), 2);
        q.execSql();
        QCOMPARE(codesWhere(QStringLiteral("qty = 2")), QList<qint64>({2}));
        QCOMPARE(codesWhere(QStringLiteral("num = 2")), QList<qint64>({3}));
    }

    void severalStatementsRunAllOrNothing()
    {
        Query q(m_db);
        q.addSql(QStringLiteral("INSERT INTO T (id) values (\"one\");"));
        q.addSql(QStringLiteral("DELETE FROM T WHERE cod = 1;"));
        // The third statement names a missing table, so the whole batch fails. The insert and
        // delete before it are undone, leaving 4 rows and row 1 in place.
        q.addSql(QStringLiteral("INSERT INTO Missing (id) values (\"two\")"));
        QCOMPARE(errorClassOf([&] { q.execSql(); }), QStringLiteral("EDatabaseError"));
        QCOMPARE(count(QStringLiteral("T")), 4);
        QCOMPARE(codesWhere(QStringLiteral("cod = 1")), QList<qint64>({1}));

        // This batch succeeds. The file gives the new row key 5 again, while the server gave 5 to
        // the undone insert and now gives 6.
        q.setSql({QStringLiteral("INSERT INTO T (id) values (\"one\"); DELETE FROM T WHERE cod = 1")});
        q.execSql();
        // A server hands out the key of an insert it undid to nobody again.
        QCOMPARE(codesWhere(QStringLiteral("cod < 10")),
                 m_server ? QList<qint64>({2, 3, 4, 6}) : QList<qint64>({2, 3, 4, 5}));
    }

    void writesAreCounted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<qint64>("key");
        // Key 5 is the next after the four rows from init; statements that insert nothing report
        // key 0.
        QTest::newRow("insert") << "INSERT INTO T (id) values (\"new\")" << 1LL << 5LL;
        // num > 10 matches rows 1 (12) and 4 (120).
        QTest::newRow("update of two") << "UPDATE T SET qty = 7 WHERE num > 10" << 2LL << 0LL;
        QTest::newRow("update of a deleted row")
            << "UPDATE T SET qty = 7 WHERE cod = 99" << 0LL << 0LL;
        QTest::newRow("delete") << "DELETE FROM T WHERE cod = 1" << 1LL << 0LL;
        QTest::newRow("insert from select")
            << "INSERT INTO T (id) SELECT id FROM T WHERE ok = true" << 1LL << 5LL;
        QTest::newRow("insert from an empty select")
            << "INSERT INTO T (id) SELECT id FROM T WHERE cod > 99" << 0LL << 0LL;
        // Two inserts plus an update of cod 1 and 2 give 4 rows; the key is that of the last
        // insert, 6.
        QTest::newRow("several statements")
            << "INSERT INTO T (id) values (\"a\"); INSERT INTO T (id) values (\"b\"); "
               "UPDATE T SET qty = 1 WHERE cod < 3"
            << 4LL << 6LL;
        QTest::newRow("a new table") << "CREATE TABLE U ( a INTEGER )" << 0LL << 0LL;
    }
    void writesAreCounted()
    {
        QFETCH(QString, text);
        QFETCH(qint64, rows);
        QFETCH(qint64, key);
        Query q(m_db);
        q.addSql(text);
        q.execSql();
        QCOMPARE(q.rowsAffected(), rows);
        QCOMPARE(q.insertedKey(), key);
    }

    void alterAddsColumnsToATableWithData()
    {
        // New columns are added to a table that has rows, and those rows hold null in them.
        exec(QStringLiteral("ALTER TABLE T ADD (extra LOGICAL,label Char(50))"));
        exec(QStringLiteral("ALTER TABLE T ADD (more INTEGER)"));
        Query q(m_db);
        q.addSql(QStringLiteral("SELECT * FROM T"));
        q.open();
        QCOMPARE(q.recordCount(), 4);
        for (const char* name : {"extra", "LABEL", "more"}) {
            QVERIFY(q.findField(QString::fromUtf8(name)).has_value());
            QVERIFY(q.fieldByName(QString::fromUtf8(name)).isNull());
        }
        QVERIFY(!q.findField(QStringLiteral("absent")).has_value());
    }

    void insertFromSelectAndDrop()
    {
        exec(QStringLiteral("CREATE TABLE U ( cod AUTOINC, id CHAR(50), note MEMO, num FLOAT, "
                            "qty INTEGER, d DATE, ok LOGICAL )"));
        // Copies rows 1 and 4 (num 12 and 120) into U with their cod values, then removes them
        // from T.
        exec(QStringLiteral("INSERT INTO U (SELECT * FROM T WHERE num >= 12);"
                            "DELETE FROM T WHERE num >= 12"));
        QCOMPARE(count(QStringLiteral("U")), 2);
        QCOMPARE(count(QStringLiteral("T")), 2);
        // Rows taken back keep their keys; new rows never reuse them.
        exec(QStringLiteral("INSERT INTO T (SELECT * FROM U); DELETE FROM U"));
        exec(QStringLiteral("INSERT INTO T (id) values (\"new\")"));
        // Rows 1 and 4 come back with their own keys, and the new row gets 5, above the highest
        // key given so far.
        QCOMPARE(codesWhere(QStringLiteral("cod > 0")), QList<qint64>({1, 2, 3, 4, 5}));
        // Table names are matched without regard to letter case.
        QVERIFY(m_db.tableExists(QStringLiteral("u")));
        exec(QStringLiteral("DROP TABLE U"));
        QVERIFY(!m_db.tableExists(QStringLiteral("U")));
    }

    void explicitKeysMoveTheCounter()
    {
        exec(QStringLiteral("INSERT INTO T (cod, id) values (50, \"kept key\")"));
        Query q(m_db);
        q.setSql({QStringLiteral("INSERT INTO T (id) values (\"next\")")});
        q.execSql();
        // An explicit key of 50 moves the counter, so the next insert gets 51.
        QCOMPARE(q.insertedKey(), 51);
    }

    // A connection the server ended (a restart, a network cut) fails the
    // call that finds it gone, once; the next call connects again.
    void aLostConnectionIsToldOnceThenMadeAgain()
    {
        if (!m_server)
            QSKIP("a file has no connection to lose");
        QCOMPARE(count(QStringLiteral("T")), 4);
        Database other;
        other.open(m_location);
        Query end(other);
        // PostgreSQL call that ends every connection to this database except the one running it.
        // That includes m_db's, the only other one, hence a single row.
        end.setSql({QStringLiteral("SELECT pg_terminate_backend(pid) AS ended FROM "
                                   "pg_stat_activity WHERE datname = current_database() AND "
                                   "pid <> pg_backend_pid()")});
        end.open();
        QCOMPARE(end.recordCount(), 1);
        try {
            count(QStringLiteral("T"));
            QFAIL("the lost connection went unnoticed");
        } catch (const SqlError& e) {
            // The first call after the loss fails with a message that says so.
            QVERIFY2(e.message().contains(QStringLiteral("lost")), qPrintable(e.message()));
        }
        // The next call connects again and sees the same four rows.
        QCOMPARE(count(QStringLiteral("T")), 4);
    }

    void cursor()
    {
        Query q(m_db);
        q.addSql(QStringLiteral("SELECT * FROM T ORDER BY cod"));
        q.open();
        QCOMPARE(q.recordCount(), 4);
        // Record numbers start at 1, and bof holds right after open.
        QCOMPARE(q.recNo(), 1);
        QVERIFY(q.bof() && !q.eof());
        q.next();
        q.next();
        QCOMPARE(q.recNo(), 3);
        q.prior();
        QCOMPARE(q.fieldByName(QStringLiteral("cod")).asInteger(), 2);
        q.last();
        // last() sets eof while staying on row 4.
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 4);
        // A number past the end is clamped to the last row.
        q.setRecNo(99); // past the end: the last row
        QCOMPARE(q.recNo(), 4);
        q.setRecNo(2);
        QCOMPARE(q.fieldByName(QStringLiteral("id")).asString(), QStringLiteral("Ärger"));
        q.next();
        q.next();
        q.next();
        // Stepping past the last row keeps recNo at 4 and sets eof.
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 4);

        q.setSql({QStringLiteral("SELECT * FROM T WHERE cod < 0")});
        q.open();
        QVERIFY(q.eof() && q.isEmpty());
        // An empty result has record number 0, and every field reads as null.
        QCOMPARE(q.recNo(), 0);
        QVERIFY(q.fieldByName(QStringLiteral("id")).isNull());
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("className");
        QTest::newRow("syntax") << "SELEC * FROM T" << "ESqlSyntaxError";
        QTest::newRow("missing table") << "SELECT * FROM Nowhere" << "EDatabaseError";
        QTest::newRow("unterminated literal") << "SELECT * FROM T WHERE id = \"x" << "ESqlSyntaxError";
    }

    void errors()
    {
        QFETCH(QString, text);
        QFETCH(QString, className);
        Query q(m_db);
        q.addSql(text);
        QCOMPARE(errorClassOf([&] { q.execSql(); }), className);
    }

    void misuseIsReported()
    {
        Query q(m_db);
        q.addSql(QStringLiteral("SELECT * FROM T WHERE cod = :cod"));
        // "code" is not a parameter of this statement (it names :cod), which raises
        // EParameterError.
        QCOMPARE(errorClassOf([&] { q.setText(QStringLiteral("code"), {}); }),
                 QStringLiteral("EParameterError"));
        q.open();
        QCOMPARE(errorClassOf([&] { q.fieldByName(QStringLiteral("nope")); }),
                 QStringLiteral("EFieldNotFound"));
        q.setSql({QStringLiteral("DELETE FROM T WHERE cod = 0")});
        // A DELETE has no result set to open, which raises EDatasetError.
        QCOMPARE(errorClassOf([&] { q.open(); }), QStringLiteral("EDatasetError"));
    }

    void fileThatIsNoDatabaseIsLeftAlone()
    {
        if (m_server)
            QSKIP("about archive files");
        const QString path = file("junk.abs");
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // 200 copies of a text line, so the file is large enough to be read and rejected as a
        // non-archive.
        const QByteArray content = QByteArray("This is a letter, not an archive.\n").repeated(200);
        junk.write(content);
        junk.close();
        Database db;
        QString message;
        try {
            db.open(path);
            QFAIL("opened");
        } catch (const SqlError& e) {
            QCOMPARE(e.className(), QStringLiteral("EDatabaseFileError"));
            message = e.message();
        }
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(!db.isOpen());
        QVERIFY(junk.open(QIODevice::ReadOnly));
        // The failed open leaves the file's bytes unchanged.
        QCOMPARE(junk.readAll(), content);

        QCOMPARE(errorClassOf([&] { db.open(file("absent.abs")); }),
                 QStringLiteral("EFileNotFound"));
        // Creating an archive where a file already exists fails.
        QCOMPARE(errorClassOf([&] { db.create(path); }), QStringLiteral("EDatabaseError"));
    }

    void compactedCopyAndReopen()
    {
        const QString copy = file("copy.abs");
        QFile::remove(copy);
        m_db.compactCopyTo(copy);
        // Copying onto an existing file fails.
        QCOMPARE(errorClassOf([&] { m_db.compactCopyTo(copy); }),
                 QStringLiteral("EDatabaseError"));
        m_db.close();
        // Queries on a closed database raise EDatabaseError.
        QCOMPARE(errorClassOf([&] { count(QStringLiteral("T")); }),
                 QStringLiteral("EDatabaseError"));
        // A server archive's copy is a file like any other.
        m_db.open(copy);
        QVERIFY(!m_db.isServer());
        QCOMPARE(count(QStringLiteral("T")), 4);
        QCOMPARE(codesWhere(QStringLiteral("UPPER(id) = UPPER(\"ärger\") AND ok = false")),
                 QList<qint64>({2}));
        QCOMPARE(codesWhere(QStringLiteral("EXTRACT(MONTH FROM d) = 3")), QList<qint64>({1, 3}));
        // reopen uses the path of the last open, here the copy.
        m_db.reopen();
        QCOMPARE(m_db.path(), copy);
        QCOMPARE(count(QStringLiteral("T")), 4);
    }

    void twoProcessesShareOneFile()
    {
        const QString path = m_location;
        // T is emptied so that the final count is exactly the children's 2000 rows.
        exec(QStringLiteral("DELETE FROM T"));
        // Closed so the parent holds no connection while the children write.
        m_db.close();
        const auto start = [&](const QString& tag) {
            // Parented to the test object, so each process object is deleted along with it.
            auto* p = new QProcess(this);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--insert-child"), path, QStringLiteral("1000"), tag});
            return p;
        };
        QProcess* a = start(QStringLiteral("a"));
        QProcess* b = start(QStringLiteral("b"));
        for (QProcess* p : {a, b}) {
            // Waits up to 300 seconds for each child; a non-zero exit shows the child's standard
            // error.
            QVERIFY(p->waitForFinished(300000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        m_db.open(path);
        QCOMPARE(count(QStringLiteral("T")), 2000);
        // Every one of child a's 1000 inserts landed under its own tag.
        QCOMPARE(codesWhere(QStringLiteral("id = \"a\"")).size(), 1000);
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Child mode needs exactly the program name, the flag, the path, the count and the tag.
    if (argc == 5 && qstrcmp(argv[1], "--insert-child") == 0) {
        try {
            return insertRowsAsChild(QString::fromLocal8Bit(argv[2]), atoi(argv[3]),
                                     QString::fromLocal8Bit(argv[4]));
        } catch (const SqlError& e) {
            fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    // Without the child flag, the program runs the test class.
    TestDatabase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database.moc"

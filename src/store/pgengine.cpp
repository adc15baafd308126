/*
 * Runs the archive on a PostgreSQL server through libpq. Every connection sets UTF-8 and the lock
 * timeout, then installs the helper domains and functions. run prepares each translated statement
 * once per connection, executes it with text parameters and reads the rows into a ResultSet,
 * converting each value by its type number. Writes run between begin and commit, which take an
 * advisory transaction lock. m_openGroups counts the open groups, and m_lostInGroup marks a
 * connection lost inside one, which blocks every call until the outer group is rolled back.
 */
#include "pgengine.h"

#include "database.h"
#include "query.h"
#include "sqlerror.h"
#include "sqliteengine.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <cstdlib>

#include <libpq-fe.h>

namespace store {
namespace {

// Type numbers of the built-in types the result reader converts.
enum : unsigned {
    // The pg_type oids of the built-in types that readRows converts to numbers; values of any
    // other type are kept as text.
    BoolType = 16,
    Int8Type = 20,
    Int2Type = 21,
    Int4Type = 23,
    OidType = 26,
    Float4Type = 700,
    Float8Type = 701,
    NumericType = 1700,
};

// The helpers the translated statements call: day-number dates and logicals
// as domains (so a result column tells what it holds), EXTRACT on day numbers,
// and an UPPER that folds every letter whatever the server's locale. Made
// once per database, by whichever program gets there first.
constexpr const char* Helpers = R"sql(
DO $helpers$
BEGIN
  IF to_regtype('corv_date') IS NULL THEN
    CREATE DOMAIN corv_date AS double precision;
  END IF;
  IF to_regtype('corv_logical') IS NULL THEN
    CREATE DOMAIN corv_logical AS bigint;
  END IF;
  IF to_regprocedure('corv_timestamp(double precision)') IS NULL THEN
    CREATE FUNCTION corv_timestamp(day double precision) RETURNS timestamp
      LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
      $f$ SELECT timestamp '1899-12-30' + make_interval(days => floor(day)::integer)
                 + make_interval(secs => round((day - floor(day)) * 86400000) / 1000.0) $f$;
  END IF;
  IF to_regprocedure('corv_extract(text,double precision)') IS NULL THEN
    CREATE FUNCTION corv_extract(part text, day double precision) RETURNS integer
      LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
      $f$ SELECT CASE part
                   WHEN 'YEAR' THEN extract(year FROM corv_timestamp(day))::integer
                   WHEN 'MONTH' THEN extract(month FROM corv_timestamp(day))::integer
                   WHEN 'DAY' THEN extract(day FROM corv_timestamp(day))::integer
                   WHEN 'HOUR' THEN extract(hour FROM corv_timestamp(day))::integer
                   WHEN 'MINUTE' THEN extract(minute FROM corv_timestamp(day))::integer
                   WHEN 'SECOND' THEN floor(extract(second FROM corv_timestamp(day)))::integer
                 END $f$;
  END IF;
  IF to_regprocedure('corv_upper(text)') IS NULL THEN
    IF EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu') THEN
      CREATE FUNCTION corv_upper(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
        $f$ SELECT upper(t COLLATE "und-x-icu") $f$;
    ELSE
      CREATE FUNCTION corv_upper(t text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE AS
        $f$ SELECT upper(t) $f$;
    END IF;
  END IF;
END
$helpers$)sql";

// Clears the result when the scope ends, even on a throw. It is used only after the status check,
// because fail() clears a failed result itself.
struct ResultGuard
{
    PGresult* result;
    ~ResultGuard() { PQclear(result); }
};

// Whether an INSERT writes the key column itself: it names the column, or it
// names none (INSERT INTO t SELECT ... / VALUES ... fill every column).
bool insertWritesKey(const QByteArray& sql, const QString& key)
{
    // Only the text before the first VALUES or SELECT word is searched. With key id: "INSERT INTO
    // t (id, name) VALUES ..." gives true. "INSERT INTO t (name) VALUES ..." gives false. "INSERT
    // INTO t SELECT ..." has no "(" in the head and gives true.
    const QString text = QString::fromUtf8(sql);
    const qsizetype values = text.indexOf(QRegularExpression(QStringLiteral("\\b(values|select)\\b"),
                                                             QRegularExpression::CaseInsensitiveOption));
    const QString head = values < 0 ? text : text.left(values);
    if (!head.contains(u'('))
        return true;
    // The key is escaped and bounded by word boundaries, so key id does not match a column named
    // idx.
    return head.contains(QRegularExpression(u"\\b" + QRegularExpression::escape(key) + u"\\b",
                                            QRegularExpression::CaseInsensitiveOption));
}

bool isDefinition(const QByteArray& sql)
{
    // Only the first eight bytes are upper-cased and tested, so the keyword must open the
    // statement.
    const QByteArray head = sql.left(8).toUpper();
    return head.startsWith("CREATE") || head.startsWith("ALTER") || head.startsWith("DROP");
}

// Builds the text form that libpq sends for a parameter; isNull separates SQL null from empty
// text. A Boolean goes as its integer, so true is "1". A float uses 17 significant digits, enough
// for the server to read back the same double.
QByteArray parameterText(const ParameterValue& v, bool* isNull)
{
    *isNull = false;
    switch (v.type) {
    case ParameterValue::Type::Null:
        break;
    case ParameterValue::Type::Text:
        return v.text.toUtf8();
    case ParameterValue::Type::Integer:
    case ParameterValue::Type::Boolean:
        return QByteArray::number(v.integer);
    case ParameterValue::Type::Float:
        return QByteArray::number(v.number, 'g', 17);
    }
    *isNull = true;
    return QByteArray();
}

} // namespace

QString PgEngine::displayUri(const QString& uri)
{
    return Database::displayLocation(uri);
}

PgEngine::PgEngine(const QString& uri) : m_uri(uri)
{
    // A password written into the archive's address would stand in a file
    // every copy of the program reads, and in every message.
    char* parseError = nullptr;
    // PQconninfoParse accepts both URI and key=value forms without connecting. On failure it may
    // fill parseError, which is freed with PQfreemem.
    PQconninfoOption* options = PQconninfoParse(uri.toUtf8().constData(), &parseError);
    if (!options) {
        const QString message = parseError ? QString::fromUtf8(parseError).trimmed()
                                           : QStringLiteral("out of memory");
        PQfreemem(parseError);
        throw SqlError(errorclass::Database,
                       QStringLiteral("The archive address %1 cannot be read: %2")
                           .arg(displayUri(uri), message));
    }
    bool hasPassword = false;
    // The option array ends at an entry with a null keyword. A password counts only when its value
    // is non-empty.
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
            hasPassword = true;
    }
    PQconninfoFree(options);
    if (hasPassword)
        throw SqlError(errorclass::Database,
                       QStringLiteral("The archive address %1 holds a password; keep it in the "
                                      "password file (~/.pgpass) or PGPASSWORD instead")
                           .arg(displayUri(uri)));
    connect();
}

PgEngine::~PgEngine()
{
    PQfinish(m_conn);
}

void PgEngine::connect()
{
    // Prepared statement names exist per session, so every cache tied to the old connection is
    // forgotten before a new one is made.
    PQfinish(m_conn);
    forgetPrepared();
    // Failure shows in the status, not in a null return. The failed object is finished and m_conn
    // set to null, so a failed connect leaves no connection behind.
    m_conn = PQconnectdb(m_uri.toUtf8().constData());
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        throw SqlError(errorclass::Database, QStringLiteral("Cannot reach the archive server %1: %2")
                                                 .arg(displayUri(m_uri), message).simplified());
    }
    PQsetClientEncoding(m_conn, "UTF8");
    // Keeps notices below warning level from reaching the client.
    exec("SET client_min_messages = warning");
    // Session settings are lost with the old connection, so the stored timeout is applied again.
    setBusyTimeout(m_lockTimeoutMs);
    installHelpers();
}

void PgEngine::installHelpers()
{
    // Two programs starting at once must not both create the domains.
    begin(false);
    // begin(false) also takes the advisory write lock. A second program's helper block therefore
    // waits until the first has committed, and its to_reg checks then find everything in place.
    try {
        exec(Helpers);
        commit(false);
    } catch (...) {
        rollbackQuietly(false);
        throw;
    }
}

void PgEngine::ensureConnected()
{
    // A connection that is still up is reused.
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        return;
    // A connection lost between two calls is made again; one lost inside a
    // transaction is not, as the writes before it are gone with it.
    refuseWhileLostInGroup();
    connect();
}

void PgEngine::refuseWhileLostInGroup() const
{
    if (m_lostInGroup)
        throw SqlError(errorclass::Database,
                       QStringLiteral("The connection to the archive server %1 was lost in the "
                                      "middle of a group of writes: none of them was kept")
                           .arg(displayUri(m_uri)));
}

void PgEngine::forgetPrepared()
{
    // Table oids change when a table is dropped and re-created, so the oid-keyed kinds and known
    // tables are dropped along with the prepared statements.
    m_prepared.clear();
    m_identity.clear();
    m_columnKinds.clear();
    m_knownTables.clear();
}

void PgEngine::setBusyTimeout(int msecs)
{
    m_lockTimeoutMs = msecs;
    // Applied only on a live connection; connect sends the stored value again. Zero or below is
    // sent as 1 ms, since lock_timeout = 0 would mean waiting without limit.
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        exec(QByteArray("SET lock_timeout = ").append(QByteArray::number(std::max(msecs, 1)))
                 .constData());
}

bool PgEngine::inTransaction() const
{
    // After a connection is lost inside a group, the engine reports a transaction still open, so
    // run treats the next call as nested and refuses it.
    if (m_lostInGroup)
        return true;
    // PQTRANS_ACTIVE, PQTRANS_INTRANS and PQTRANS_INERROR count as inside a transaction;
    // PQTRANS_IDLE and PQTRANS_UNKNOWN do not.
    return m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE
           && PQtransactionStatus(m_conn) != PQTRANS_UNKNOWN;
}

void PgEngine::exec(const char* sql)
{
    // For a text of several statements, PQexec returns the last result, or the result of the
    // statement that failed.
    PGresult* result = PQexec(m_conn, sql);
    const ExecStatusType status = PQresultStatus(result);
    // fail() clears the result and throws, so the PQclear below runs only on success.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result);
    PQclear(result);
}

void PgEngine::execQuietly(const char* sql) noexcept
{
    // Both the result and any error are dropped; this is used on paths where an exception is
    // already on its way.
    if (m_conn)
        PQclear(PQexec(m_conn, sql));
}

void PgEngine::begin(bool nested)
{
    refuseWhileLostInGroup();
    // Only an outer group reconnects; inside a group there is no earlier transaction to return to.
    if (!nested)
        ensureConnected();
    // The write lock (one advisory lock for every writer of the archive) is
    // taken up front, as a shared file's writer does, so that two programs'
    // groups of writes never interleave.
    if (nested) {
        // Every nested group reuses one savepoint name. PostgreSQL allows this: ROLLBACK TO and
        // RELEASE act on the most recent savepoint of that name, so nested groups unwind in order.
        exec("SAVEPOINT corvandine_part");
        ++m_openGroups;
        return;
    }
    try {
        // Both statements go in one text. pg_advisory_xact_lock waits, within lock_timeout, until
        // no other writer holds the same key, and it releases the lock at commit or rollback.
        exec("BEGIN; SELECT pg_advisory_xact_lock(3518263940)");
    } catch (...) {
        execQuietly("ROLLBACK"); // the lock was not had: end the transaction begun for it
        throw;
    }
    // Counted only once the lock is held, so a failed begin leaves m_openGroups unchanged.
    ++m_openGroups;
}

void PgEngine::commit(bool nested)
{
    refuseWhileLostInGroup();
    // If COMMIT or RELEASE throws, the count is not lowered here; the caller's rollbackQuietly
    // lowers it, as run does.
    exec(nested ? "RELEASE corvandine_part" : "COMMIT");
    --m_openGroups;
}

void PgEngine::rollbackQuietly(bool nested) noexcept
{
    // The count drops even when nothing can be sent. Example: an outer and a nested begin, then a
    // lost connection; two rollbacks take the count from 2 to 0 and clear the flag, so the next
    // call may connect again.
    if (m_openGroups > 0 && --m_openGroups == 0)
        m_lostInGroup = false; // the outermost group is over: the next call connects again
    // Nothing is sent over a lost connection; the server rolls back an interrupted transaction on
    // its own.
    if (m_lostInGroup || (m_conn && PQstatus(m_conn) != CONNECTION_OK))
        return;
    if (nested) {
        execQuietly("ROLLBACK TO corvandine_part");
        execQuietly("RELEASE corvandine_part");
    } else {
        execQuietly("ROLLBACK");
    }
}

bool PgEngine::tableExists(const QString& name)
{
    ensureConnected();
    // Folded to lower case, the form in which unquoted names are stored, and looked up in the
    // current schema only.
    const QByteArray table = name.toLower().toUtf8();
    const char* values[] = {table.constData()};
    PGresult* result = PQexecParams(
        m_conn,
        "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() "
        "AND tablename = $1",
        1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        fail(result);
    ResultGuard guard{result};
    return PQntuples(result) > 0;
}

QString PgEngine::identityColumn(const QString& table)
{
    // The answer is cached per table, including the empty answer for a table without an identity
    // column, until forgetPrepared runs.
    const auto it = m_identity.constFind(table);
    if (it != m_identity.constEnd())
        return it.value();
    const QByteArray name = table.toUtf8();
    const char* values[] = {name.constData()};
    // to_regclass gives null for an unknown table, so such a table yields no rows instead of an
    // error.
    PGresult* result = PQexecParams(
        m_conn,
        "SELECT attname FROM pg_catalog.pg_attribute WHERE attrelid = to_regclass($1) "
        "AND attnum > 0 AND attidentity <> '' AND NOT attisdropped",
        1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK)
        fail(result);
    ResultGuard guard{result};
    const QString column =
        PQntuples(result) > 0 ? QString::fromUtf8(PQgetvalue(result, 0, 0)) : QString();
    m_identity.insert(table, column);
    return column;
}

const PgEngine::Prepared& PgEngine::prepared(const Statement& statement)
{
    // Keyed by the translated SQL text, so identical texts share one server-side statement.
    const std::string key = statement.sql.toStdString();
    if (const auto it = m_prepared.find(key); it != m_prepared.end())
        return it->second;

    Prepared p;
    // The counter keeps rising across reconnects, so names such as corv_1 and corv_2 are never
    // reused by one engine.
    p.name = "corv_" + QByteArray::number(++m_nextStatement);
    p.parameterCount = int(statement.parameterOrder.size());
    QByteArray sql = statement.sql;
    if (!statement.insertTable.isEmpty()) {
        // The key of the inserted row comes from the server with the insert.
        const QString key = identityColumn(statement.insertTable);
        if (!key.isEmpty()) {
            // The column name is double-quoted, with any inner quotes doubled.
            const QByteArray column = '"' + key.toUtf8().replace('"', "\"\"") + '"';
            sql += " RETURNING " + column;
            p.returnsKey = true;
            // An insert that supplies the key itself leaves the identity sequence where it was.
            // keyCatchUp then moves the sequence forward to the table's highest key, never back.
            // Example: rows restored up to key 50 with the sequence last at 10 give setval 50, so
            // the next generated key is 51.
            if (insertWritesKey(statement.sql, key)) {
                const QByteArray table = statement.insertTable.toUtf8().replace('\'', "''");
                const QByteArray name = key.toUtf8().replace('\'', "''");
                p.keyCatchUp = "SELECT setval(seq, top) FROM (SELECT pg_get_serial_sequence('" + table
                               + "', '" + name + "')::regclass AS seq, (SELECT max(" + column
                               + ") FROM " + table + ") AS top) k WHERE top > "
                               "COALESCE(pg_sequence_last_value(seq), 0)";
            }
        }
    }
    // No parameter types are given, so the server infers each $n from how it is used.
    PGresult* result = PQprepare(m_conn, p.name.constData(), sql.constData(), p.parameterCount,
                                 nullptr);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        fail(result, QString::fromUtf8(statement.sql));
    PQclear(result);
    return m_prepared.emplace(key, std::move(p)).first->second;
}

Written PgEngine::run(const Translation& translation,
                      const QHash<QString, ParameterValue>& params, ResultSet* rows)
{
    const auto& statements = translation.statements;
    // rowsFrom ends as the index of the last statement that returns rows. With no ResultSet
    // wanted, or no such statement, it stays past the end and nothing fills rows.
    size_t rowsFrom = statements.size();
    if (rows) {
        for (size_t i = 0; i < statements.size(); ++i) {
            if (statements[i].returnsRows)
                rowsFrom = i;
        }
    }

    refuseWhileLostInGroup();
    // When a group is already open on this connection, the statements become a savepoint inside
    // it.
    const bool nested = inTransaction();
    if (!nested)
        ensureConnected();
    // A lone SELECT reads without waiting for anyone. Everything else runs as
    // one transaction that holds the write lock, so that a group of
    // statements is all or nothing and no other program writes between them.
    const bool readOnly = statements.size() == 1 && statements.front().returnsRows;
    Written written;
    if (readOnly) {
        written.rowsChanged = runOne(statements.front(), params, rows, &written.insertedKey);
        return written;
    }

    begin(nested);
    try {
        for (size_t i = 0; i < statements.size(); ++i) {
            qint64 key = 0;
            // Changed rows are summed over all the statements; the key kept is the one from the
            // last statement that inserted a row.
            written.rowsChanged +=
                runOne(statements[i], params, i == rowsFrom ? rows : nullptr, &key);
            if (key)
                written.insertedKey = key;
        }
        commit(nested);
        return written;
    } catch (...) {
        // rollbackQuietly lowers m_openGroups and never throws, so the original error is what
        // propagates.
        rollbackQuietly(nested);
        throw;
    }
}

qint64 PgEngine::runOne(const Statement& statement, const QHash<QString, ParameterValue>& params,
                        ResultSet* rows, qint64* insertedKey)
{
    const Prepared p = prepared(statement); // a copy: a definition forgets them all
    // texts owns the bytes that values points into, so it must outlive the PQexecPrepared call.
    std::vector<QByteArray> texts(size_t(p.parameterCount));
    std::vector<const char*> values(size_t(p.parameterCount), nullptr);
    for (int i = 0; i < p.parameterCount; ++i) {
        // Parameters are looked up by name in the statement's order: with parameterOrder {p1, p0},
        // params["p1"] is sent as $1.
        const auto it = params.constFind(statement.parameterOrder.at(i));
        if (it == params.constEnd())
            continue; // unset parameters are null
        bool isNull = false;
        texts[size_t(i)] = parameterText(it.value(), &isNull);
        if (!isNull)
            values[size_t(i)] = texts[size_t(i)].constData();
    }

    // Every parameter goes as text, and the results come back in text format.
    PGresult* result = PQexecPrepared(m_conn, p.name.constData(), p.parameterCount,
                                      values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result, QString::fromUtf8(statement.sql));
    ResultGuard guard{result};

    if (isDefinition(statement.sql)) {
        // Tables changed: statements prepared before may read other columns now.
        PQclear(PQexec(m_conn, "DEALLOCATE ALL"));
        forgetPrepared();
    }
    // Catch-up runs only when the insert returned a row, that is, when it inserted one.
    if (!p.keyCatchUp.isEmpty() && PQntuples(result) > 0)
        catchUpKeys(p);
    if (p.returnsKey && PQntuples(result) > 0)
        *insertedKey = std::strtoll(PQgetvalue(result, PQntuples(result) - 1, 0), nullptr, 10);
    if (rows && statement.returnsRows)
        readRows(result, *rows);
    const char* changed = PQcmdTuples(result);
    // PQcmdTuples is empty for commands without a count, such as CREATE, which gives 0. Statements
    // that return rows also count 0.
    return statement.returnsRows || !*changed ? 0 : std::strtoll(changed, nullptr, 10);
}

void PgEngine::catchUpKeys(const Prepared& prepared)
{
    exec(prepared.keyCatchUp.constData());
}

ResultSet::ColumnKind PgEngine::columnKind(unsigned tableOid, int column)
{
    // Oid 0 or column 0 marks a result column not taken straight from a table, so it is plain.
    if (tableOid == 0 || column <= 0)
        return ResultSet::ColumnKind::Plain;
    // A table's date and logical columns are fetched once per oid. A table with none is remembered
    // too, so it is not asked again.
    if (!m_knownTables.contains(tableOid)) {
        m_knownTables.insert(tableOid);
        const QByteArray oid = QByteArray::number(tableOid);
        const char* values[] = {oid.constData()};
        PGresult* result = PQexecParams(
            m_conn,
            "SELECT a.attnum, t.typname FROM pg_catalog.pg_attribute a "
            "JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
            "WHERE a.attrelid = $1::oid AND a.attnum > 0 AND t.typname IN ('corv_date', 'corv_logical')",
            1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK)
            fail(result);
        ResultGuard guard{result};
        for (int r = 0; r < PQntuples(result); ++r) {
            // The table oid is packed above 16 bits of the column number: oid 16384, column 3
            // gives 1073741827.
            const quint64 key = quint64(tableOid) << 16 | quint64(std::atoi(PQgetvalue(result, r, 0)));
            const bool date = qstrcmp(PQgetvalue(result, r, 1), "corv_date") == 0;
            m_columnKinds.insert(key, date ? ResultSet::ColumnKind::Date
                                           : ResultSet::ColumnKind::Logical);
        }
    }
    return m_columnKinds.value(quint64(tableOid) << 16 | quint64(column),
                               ResultSet::ColumnKind::Plain);
}

void PgEngine::readRows(PGresult* result, ResultSet& rows)
{
    const int columns = PQnfields(result);
    QStringList names;
    std::vector<ResultSet::ColumnKind> kinds;
    std::vector<Oid> types;
    for (int c = 0; c < columns; ++c) {
        names.append(QString::fromUtf8(PQfname(result, c)));
        kinds.push_back(columnKind(PQftable(result, c), PQftablecol(result, c)));
        types.push_back(PQftype(result, c));
    }
    // Names and kinds are set before any cell. Cells are then appended row by row and column by
    // column, so their order alone places them.
    rows.reset(names, std::move(kinds));
    const int count = PQntuples(result);
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result, r, c)) {
                rows.appendNull();
                continue;
            }
            const char* value = PQgetvalue(result, r, c);
            // Values arrive as text. Integer types go through strtoll, floating and numeric types
            // through strtod, and booleans 't' or 'f' become 1 or 0. Everything else stays as raw
            // UTF-8 bytes.
            switch (types[size_t(c)]) {
            case Int2Type:
            case Int4Type:
            case Int8Type:
            case OidType:
                rows.appendInteger(std::strtoll(value, nullptr, 10));
                break;
            case Float4Type:
            case Float8Type:
            case NumericType:
                rows.appendFloat(std::strtod(value, nullptr));
                break;
            case BoolType:
                rows.appendInteger(value[0] == 't' ? 1 : 0);
                break;
            default:
                rows.appendText(value, PQgetlength(result, r, c));
            }
        }
    }
}

void PgEngine::fail(PGresult* result, const QString& context)
{
    QString className = errorclass::Database;
    QString message;
    if (result) {
        // SQLSTATE class 23 is an integrity constraint violation and 42601 a syntax error. 55P03
        // (lock not available), 40001 (serialization failure) and 40P01 (deadlock) all become
        // Busy. Class 08 is a connection exception.
        const QByteArray state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        if (state.startsWith("23"))
            className = errorclass::Constraint;
        else if (state == "42601")
            className = errorclass::Syntax;
        else if (state == "55P03" || state == "40001" || state == "40P01")
            className = errorclass::Busy;
        else if (state.startsWith("08"))
            message = QStringLiteral("The connection to the archive server was lost: ") + message;
        PQclear(result);
    }
    // Without a result or a primary message, the connection's last error message is used.
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    // A dead connection outranks the SQLSTATE. Inside a group it sets m_lostInGroup, so no later
    // write of that group runs, and the caches tied to the session are dropped.
    if (m_conn && PQstatus(m_conn) != CONNECTION_OK) {
        m_lostInGroup = m_openGroups > 0;
        className = errorclass::Database;
        message = QStringLiteral("The connection to the archive server %1 was lost: %2")
                      .arg(displayUri(m_uri), message);
        forgetPrepared();
    }
    // The failing statement's text is appended in brackets; calls without a statement pass an
    // empty context.
    if (!context.isEmpty())
        message += QStringLiteral(" [") + context + u']';
    // simplified folds the line breaks of server messages into single spaces.
    throw SqlError(className, message.simplified());
}

void PgEngine::compactCopyTo(const QString& path)
{
    ensureConnected();
    // The tables and their columns, read in one snapshot with the rows.
    exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    try {
        // Columns of ordinary tables (relkind 'r') in the current schema, ordered by table and
        // then by column position.
        PGresult* result = PQexec(
            m_conn,
            "SELECT c.relname, a.attname, t.typname, a.attidentity <> '' "
            "FROM pg_catalog.pg_class c "
            "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
            "JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
            "WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r' "
            "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum");
        if (PQresultStatus(result) != PGRES_TUPLES_OK)
            fail(result);
        struct Table
        {
            QString name;
            QStringList columns;
            QStringList types;
        };
        std::vector<Table> tables;
        {
            ResultGuard guard{result};
            for (int r = 0; r < PQntuples(result); ++r) {
                const QString table = QString::fromUtf8(PQgetvalue(result, r, 0));
                // A new Table starts whenever the name changes, which relies on the ORDER BY
                // c.relname above.
                if (tables.empty() || tables.back().name != table)
                    tables.push_back({table, {}, {}});
                const QByteArray type = PQgetvalue(result, r, 2);
                const bool identity = PQgetvalue(result, r, 3)[0] == 't';
                // Maps server types back to the program's column types. Identity wins over the
                // base type, and any type not listed, such as bytea, becomes MEMO.
                QString declared = QStringLiteral("MEMO");
                if (identity)
                    declared = QStringLiteral("AUTOINC");
                else if (type == "corv_date")
                    declared = QStringLiteral("DATE");
                else if (type == "corv_logical")
                    declared = QStringLiteral("LOGICAL");
                else if (type == "float8" || type == "float4" || type == "numeric")
                    declared = QStringLiteral("FLOAT");
                else if (type == "int8" || type == "int4" || type == "int2")
                    declared = QStringLiteral("INTEGER");
                else if (type == "text" || type == "varchar" || type == "bpchar")
                    declared = QStringLiteral("CHAR(255)");
                tables.back().columns.append(QString::fromUtf8(PQgetvalue(result, r, 1)));
                tables.back().types.append(declared);
            }
        }

        // A fresh SQLite file filled in one transaction of its own. If anything throws, copy is
        // destroyed before the catch below runs, and Database::compactCopyTo then removes the
        // file.
        SqliteEngine copy(path, true);
        copy.begin(false);
        for (const Table& table : tables) {
            QStringList definitions;
            QStringList placeholders;
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                definitions.append(table.columns.at(c) + u' ' + table.types.at(c));
                placeholders.append(QStringLiteral(":p") + QString::number(c));
            }
            // Runs through translateDialect, as program statements do, before reaching the SQLite
            // engine.
            copy.run(translateDialect(QStringLiteral("CREATE TABLE %1 ( %2 )")
                                          .arg(table.name, definitions.join(QStringLiteral(", ")))),
                     {}, nullptr);
            ResultSet rows;
            Statement select{"SELECT * FROM \"" + table.name.toUtf8() + '"', true, {}, {}};
            // Read through this connection's runOne with a null key pointer; a plain SELECT has no
            // insert table, so returnsKey is false and the pointer is never written.
            runOne(select, {}, &rows, nullptr);
            const Translation insert = translateDialect(
                QStringLiteral("INSERT INTO %1 (%2) values (%3)")
                    .arg(table.name, table.columns.join(u','), placeholders.join(u',')));
            QHash<QString, ParameterValue> values;
            // values is reused across rows, but every column index is set again for each row, so
            // nothing carries over. A null cell inserts a default-constructed value.
            for (int r = 0; r < rows.rowCount(); ++r) {
                for (int c = 0; c < rows.columnCount(); ++c) {
                    ParameterValue v;
                    switch (rows.type(r, c)) {
                    case ResultSet::CellType::Null:
                        break;
                    case ResultSet::CellType::Integer:
                        v.type = ParameterValue::Type::Integer;
                        v.integer = rows.integer(r, c);
                        break;
                    case ResultSet::CellType::Float:
                        v.type = ParameterValue::Type::Float;
                        v.number = rows.number(r, c);
                        break;
                    case ResultSet::CellType::Text:
                        v.type = ParameterValue::Type::Text;
                        v.text = rows.text(r, c);
                        break;
                    }
                    values.insert(QStringLiteral("p") + QString::number(c), v);
                }
                copy.run(insert, values, nullptr);
            }
        }
        // The file is committed before the snapshot ends. A failure in the final COMMIT still
        // reaches the catch, which rolls back the read-only transaction.
        copy.commit(false);
        exec("COMMIT");
    } catch (...) {
        execQuietly("ROLLBACK");
        throw;
    }
}

} // namespace store

#pragma once

#include "engine.h"
#include "query.h"

#include <QSet>

#include <unordered_map>

struct pg_conn;
struct pg_result;

namespace store {

// An archive kept in a PostgreSQL database, reached through a libpq
// connection URI. The password never stands in the URI: libpq takes it from
// the user's password file or environment.
//
// Writers take one advisory lock for the length of their transaction, so two
// programs sharing the archive write one after the other, as they do on a
// shared file; readers never wait. Statements are prepared once per
// connection and every value is bound as a parameter.
class PgEngine final : public Engine
{
public:
    explicit PgEngine(const QString& uri);
    ~PgEngine() override;

    Dialect dialect() const override { return Dialect::Postgres; }
    bool inTransaction() const override;
    bool tableExists(const QString& name) override;
    void compactCopyTo(const QString& path) override;
    Written run(const Translation& translation, const QHash<QString, ParameterValue>& params,
                ResultSet* rows) override;
    void begin(bool nested) override;
    void commit(bool nested) override;
    void rollbackQuietly(bool nested) noexcept override;
    void setBusyTimeout(int msecs) override;

    // The URI with any password left out, for messages.
    static QString displayUri(const QString& uri);

private:
    struct Prepared
    {
        QByteArray name;
        int parameterCount = 0;
        bool returnsKey = false;
        // The insert writes keys of its own (rows taken back from another
        // table, a restored archive): the key counter must move past them.
        QByteArray keyCatchUp;
    };

    void connect();
    void ensureConnected();
    void installHelpers();
    void forgetPrepared();
    const Prepared& prepared(const Statement& statement);
    void catchUpKeys(const Prepared& prepared);
    qint64 runOne(const Statement& statement, const QHash<QString, ParameterValue>& params,
                  ResultSet* rows, qint64* insertedKey);
    void readRows(pg_result* result, ResultSet& rows);
    ResultSet::ColumnKind columnKind(unsigned tableOid, int column);
    QString identityColumn(const QString& table);
    void exec(const char* sql);
    void execQuietly(const char* sql) noexcept;
    // Throws the error a failed result (or the connection) reports; frees it.
    [[noreturn]] void fail(pg_result* result, const QString& context = QString());

    // Throws when the connection was lost inside a group of writes that is
    // still open.
    void refuseWhileLostInGroup() const;

    QString m_uri;
    pg_conn* m_conn = nullptr;
    // Groups of writes begun and not yet ended, and whether the connection
    // was lost inside them: the server undid their writes with it, so no
    // later write may run (on a new connection, on its own) before the
    // outermost group has ended.
    int m_openGroups = 0;
    bool m_lostInGroup = false;
    int m_lockTimeoutMs = 15000;
    int m_nextStatement = 0;
    std::unordered_map<std::string, Prepared> m_prepared;
    QHash<QString, QString> m_identity;                  // table -> its key column, "" for none
    QHash<quint64, ResultSet::ColumnKind> m_columnKinds; // (table oid, column) -> kind
    QSet<unsigned> m_knownTables;
};

} // namespace store

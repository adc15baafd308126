#pragma once

#include "engine.h"

#include <QElapsedTimer>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// An archive in one SQLite file.
//
// Several processes may use one file at once: a writer that finds the file
// locked waits (busy timeout) instead of failing at once. Result sets are read
// whole when opened, so no read lock outlives the call that took it.
class SqliteEngine final : public Engine
{
public:
    // Opens the file, or creates it when `create` is set. A file that is not a
    // database is refused with EDatabaseFileError and left exactly as it was.
    SqliteEngine(const QString& path, bool create);
    ~SqliteEngine() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    bool inTransaction() const override;
    bool tableExists(const QString& name) override;
    void compactCopyTo(const QString& path) override;
    Written run(const Translation& translation, const QHash<QString, ParameterValue>& params,
                ResultSet* rows) override;
    void begin(bool nested) override;
    void commit(bool nested) override;
    void rollbackQuietly(bool nested) noexcept override;
    void setBusyTimeout(int msecs) override { m_busyWait.timeoutMs = msecs; }

    // How long a statement has been waiting for another process's lock.
    struct BusyWait
    {
        QElapsedTimer clock;
        int timeoutMs = 15000;
    };

private:
    void configureConnection();
    sqlite3_stmt* prepared(const QByteArray& sql);
    void finalizeAll();
    // Returns the number of rows the statement wrote.
    qint64 runOne(const Statement& statement, const QHash<QString, ParameterValue>& params,
                  ResultSet* rows);
    void execPlain(const char* sql);
    void execQuietly(const char* sql) noexcept; // errors are dropped
    [[noreturn]] void fail(int code, const QString& context = QString()) const;

    sqlite3* m_db = nullptr;
    BusyWait m_busyWait;
    QHash<QByteArray, sqlite3_stmt*> m_statements;
};

} // namespace store

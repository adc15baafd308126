#pragma once

#include "engine.h"

#include <QHash>
#include <QString>

#include <memory>

namespace store {

class ResultSet;
struct ParameterValue;

// The one archive of the program: a single SQLite file, or a database on a
// PostgreSQL server named by a connection URI ("postgresql://..."). Either
// way the program hands over the same statement texts; the engine behind
// translates them and keeps its prepared statements.
class Database final
{
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Whether `location` names a server archive rather than a file.
    static bool isServerLocation(const QString& location);
    // Whether the archive is there: the file exists. A server archive is
    // always there; connecting tells whether it can be reached.
    static bool exists(const QString& location);
    // The location as messages show it: a server address without any password.
    static QString displayLocation(const QString& location);

    // Creates a new, empty database file and opens it. Refuses to replace an
    // existing file. On a server it only connects: the archive build creates
    // the tables it misses.
    void create(const QString& location);
    // Opens an existing file, or connects to a server archive. A file that is
    // not a database is refused with EDatabaseFileError and left exactly as it was.
    void open(const QString& location);
    void close();
    void reopen();
    bool isOpen() const { return m_engine != nullptr; }
    bool isServer() const { return isOpen() && m_engine->dialect() != Dialect::Sqlite; }
    // Whether a transaction is open on this connection.
    bool inTransaction() const;
    // The file's path, or the server archive's URI.
    QString path() const { return m_path; }

    bool tableExists(const QString& name);
    // Writes a compacted copy of the open archive to the file `path` (which
    // must not exist). A server archive is copied into a new SQLite file the
    // program opens like any other.
    void compactCopyTo(const QString& path);

    // How long a statement waits for another process's lock, in milliseconds.
    void setBusyTimeout(int msecs);
    int busyTimeout() const { return m_busyTimeout; }

    using Written = store::Written;

    // Runs every statement of `translation` with the given parameters. A text of
    // several statements runs all or nothing. When `rows` is given, the result of
    // the last statement that returns rows is read into it.
    Written run(const Translation& translation, const QHash<QString, ParameterValue>& params,
                ResultSet* rows);

    // Translation of a program statement text for the open engine, cached by text.
    std::shared_ptr<const Translation> translate(const QString& text);

private:
    friend class Transaction;
    Engine& engine();
    void openLocation(const QString& location, bool create);

    std::unique_ptr<Engine> m_engine;
    QString m_path;
    int m_busyTimeout = 15000;
    Dialect m_dialect = Dialect::Sqlite;
    QHash<QString, std::shared_ptr<const Translation>> m_translations;
};

} // namespace store

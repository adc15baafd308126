#include "database.h"

#include "platform/executable.h"
#include "serverengine.h"
#include "sqlerror.h"
#include "sqliteengine.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QUrl>
#include <QUrlQuery>

namespace store {
namespace {

ServerEngineFactory serverEngineFactory()
{
    // Once resolved, the factory is returned directly on every later call. A failed load leaves it
    // null, so the next call tries again.
    static ServerEngineFactory factory = nullptr;
    static QString failure;
    if (factory)
        return factory;
    // An environment variable may name the library; otherwise the library is looked for beside the
    // executable under ServerEngineLibraryName.
    QString path = qEnvironmentVariable("CORVANDINE_SERVER_LIBRARY");
    if (path.isEmpty())
        path = QDir(platform::executableFolder()).filePath(QLatin1String(ServerEngineLibraryName));
    QLibrary library(path);
    // resolve loads the library on demand. A missing file or entry point gives nullptr, and
    // errorString says which of the two failed.
    factory = reinterpret_cast<ServerEngineFactory>(library.resolve(ServerEngineEntryName));
    if (!factory)
        throw SqlError(errorclass::Database,
                       QStringLiteral("Server archives need the program's server library: %1")
                           .arg(library.errorString()));
    // Kept loaded to the end: engines made by it may live until then.
    return factory;
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    // Resetting the engine ends its file handle or server connection.
    close();
}

bool Database::isServerLocation(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString Database::displayLocation(const QString& location)
{
    if (!isServerLocation(location))
        return location;
    // An unparsable address is replaced by a fixed text rather than returned, so a password inside
    // it is never shown. Both the user-info password and any password query item are cleared.
    QUrl url(location);
    if (!url.isValid())
        return QStringLiteral("(an unreadable server address)");
    url.setPassword(QString());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString();
}

bool Database::exists(const QString& location)
{
    return isServerLocation(location) || QFileInfo(location).isFile();
}

void Database::create(const QString& location)
{
    // A server location always "exists", so this check applies only to files; on a server, create
    // just connects.
    if (!isServerLocation(location) && exists(location))
        throw SqlError(errorclass::Database,
                       QStringLiteral("Cannot create %1: the file already exists").arg(location));
    openLocation(location, true);
}

void Database::open(const QString& location)
{
    if (!exists(location))
        throw SqlError(errorclass::FileNotFound,
                       QStringLiteral("Database file %1 does not exist").arg(location));
    openLocation(location, false);
}

void Database::openLocation(const QString& location, bool create)
{
    // The old engine is closed first. If building the new one throws, the Database stays closed
    // while m_path keeps the previous location, so reopen can return to it.
    close();
    if (isServerLocation(location))
        m_engine.reset(serverEngineFactory()(location));
    else
        m_engine = std::make_unique<SqliteEngine>(location, create);
    // setBusyTimeout may have been called while no engine was open, so the stored value is applied
    // to every new engine.
    m_engine->setBusyTimeout(m_busyTimeout);
    if (m_engine->dialect() != m_dialect) {
        m_dialect = m_engine->dialect();
        // Translations made for one dialect do not fit the other, so the cache is emptied only
        // when the dialect changes.
        m_translations.clear();
    }
    m_path = location;
}

void Database::close()
{
    m_engine.reset();
}

void Database::reopen()
{
    if (m_path.isEmpty())
        throw SqlError(errorclass::Database, QStringLiteral("No database file to reopen"));
    // A copy, so that the argument does not alias the member that openLocation assigns.
    const QString path = m_path;
    open(path);
}

Engine& Database::engine()
{
    if (!m_engine)
        throw SqlError(errorclass::Database, QStringLiteral("No database is open"));
    return *m_engine;
}

bool Database::inTransaction() const
{
    return m_engine && m_engine->inTransaction();
}

void Database::setBusyTimeout(int msecs)
{
    m_busyTimeout = msecs;
    if (m_engine)
        m_engine->setBusyTimeout(msecs);
}

bool Database::tableExists(const QString& name)
{
    // A closed database is reopened from its last path instead of failing; with no path, reopen
    // throws.
    if (!m_engine)
        reopen();
    return m_engine->tableExists(name);
}

void Database::compactCopyTo(const QString& path)
{
    Engine& e = engine();
    // Refused before anything is written, so the removal in the catch only ever deletes a file
    // this call began.
    if (QFileInfo::exists(path))
        throw SqlError(errorclass::Database,
                       QStringLiteral("Cannot write a copy to %1: the file already exists").arg(path));
    try {
        e.compactCopyTo(path);
    } catch (...) {
        QFile::remove(path); // no half-written copy is left to be taken for a whole one
        throw;
    }
}

Database::Written Database::run(const Translation& translation,
                                const QHash<QString, ParameterValue>& params, ResultSet* rows)
{
    Engine& e = engine();
    if (translation.statements.empty())
        throw SqlError(errorclass::Syntax, QStringLiteral("The statement text is empty"));
    return e.run(translation, params, rows);
}

std::shared_ptr<const Translation> Database::translate(const QString& text)
{
    auto it = m_translations.constFind(text);
    if (it != m_translations.constEnd())
        return it.value();
    // Callers hold shared pointers, so a translation stays valid after the cache is cleared.
    auto translation = std::make_shared<const Translation>(translateDialect(text, m_dialect));
    // The cache is emptied whole rather than trimmed. After 4097 distinct texts, the size is 4097,
    // so the 4098th distinct text clears the cache and starts it afresh.
    if (m_translations.size() > 4096)
        m_translations.clear();
    m_translations.insert(text, translation);
    return translation;
}

} // namespace store

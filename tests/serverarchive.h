#pragma once

// Tests that run against both engines: by default an archive file; with a
// test server (the CTest fixture writes its URI to the file named by
// CORVANDINE_TEST_SERVER_FILE) a fresh database on that server.

#include <QFile>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>

#include <stdexcept>

namespace testsupport {

// The maintenance URI of the test server, empty when the tests run on files.
inline QString testServerUri()
{
    const QByteArray file = qgetenv("CORVANDINE_TEST_SERVER_FILE");
    if (file.isEmpty())
        return QString();
    QFile f(QString::fromLocal8Bit(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("the test server's address file cannot be read");
    return QString::fromUtf8(f.readAll()).trimmed();
}

inline bool onTestServer()
{
    return !qgetenv("CORVANDINE_TEST_SERVER_FILE").isEmpty();
}

// Drops and creates the database `name` on the test server; returns its URI.
inline QString freshServerArchive(const QString& name)
{
    const QString maintenance = testServerUri();
    PGconn* conn = PQconnectdb(maintenance.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test server: " + message);
    }
    const QByteArray quoted = '"' + name.toUtf8() + '"';
    const QByteArray statements[] = {"DROP DATABASE IF EXISTS " + quoted + " WITH (FORCE)",
                                     "CREATE DATABASE " + quoted};
    for (const QByteArray& sql : statements) {
        PGresult* result = PQexec(conn, sql.constData());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        if (!ok) {
            PQfinish(conn);
            throw std::runtime_error(message);
        }
    }
    PQfinish(conn);
    QUrl url(maintenance);
    url.setPath(u'/' + name);
    return url.toString();
}

} // namespace testsupport

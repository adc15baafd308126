#pragma once

// Tests that run against both engines: by default an archive file; with a
// test server (the CTest fixture writes its URI to the file named by
// CORVANDINE_TEST_SERVER_FILE) a fresh database on that server.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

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
    const QString quoted = u'"' + name + u'"';
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-d"), maintenance, QStringLiteral("-c"),
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted),
                QStringLiteral("-c"), QStringLiteral("CREATE DATABASE %1").arg(quoted)});
    if (!psql.waitForFinished(60000) || psql.exitStatus() != QProcess::NormalExit
        || psql.exitCode() != 0)
        throw std::runtime_error("cannot make a fresh database on the test server: "
                                 + psql.readAllStandardError().toStdString());
    QUrl url(maintenance);
    url.setPath(u'/' + name);
    return url.toString();
}

// Where a test keeps its archive: the file `path`, or on the test server a
// fresh database named after the test program.
inline QString testArchive(const QString& path)
{
    if (!onTestServer())
        return path;
    // Each archive of a run its own database: one test may hold several.
    static int made = 0;
    return freshServerArchive(QCoreApplication::applicationName().toLower() + u'_'
                              + QString::number(++made));
}

} // namespace testsupport

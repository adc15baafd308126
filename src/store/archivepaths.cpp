/*
 * Works out where the archive lives, from the executable's folder down to the database file.
 * defaultArchiveFolderFor picks the folder. currentArchiveFolder lets the redirect file inside
 * that folder point elsewhere. databaseFilePath turns the result into the file path or, for a
 * server address, into the trimmed address. commandLineArchive chains these steps, or starts
 * instead from the folder named with --archive.
 */
#include "archivepaths.h"

#include "database.h"
#include "platform/executable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace store {

QString programFolder()
{
    return platform::executableFolder();
}

QString defaultArchiveFolderFor(const QString& programFolder)
{
    const QFileInfo folder(programFolder);
    // The test is on the folder itself. A read-only install falls back to AppDataLocation, which
    // QStandardPaths derives from the application and organization names.
    if (folder.isDir() && folder.isWritable())
        return QDir(programFolder).filePath(QStringLiteral("myarcs"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(data).filePath(QStringLiteral("myarcs"));
}

QString redirectFilePath(const QString& defaultArchiveFolder)
{
    return QDir(defaultArchiveFolder).filePath(QStringLiteral("Net.txt"));
}

std::optional<QString> readRedirect(const QString& defaultArchiveFolder)
{
    QFile file(redirectFilePath(defaultArchiveFolder));
    if (!file.exists())
        return std::nullopt;
    // A redirect file that exists but cannot be opened yields an empty string rather than nullopt.
    // currentArchiveFolder then keeps the default folder.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    QString line = in.readLine();
    // readLine drops a final "\n" or "\r\n". The loop also removes any carriage returns left
    // before it, as in "path\r\r\n".
    while (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

bool writeRedirect(const QString& defaultArchiveFolder, const QString& folder)
{
    // The redirect file lives inside the default folder, so the folder is made first. If it cannot
    // be made, the open below fails and false is returned.
    QDir().mkpath(defaultArchiveFolder);
    QFile file(redirectFilePath(defaultArchiveFolder));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line = folder.toUtf8() + "\r\n";
    // The file is opened without Text mode, so the UTF-8 bytes and the CR LF go out exactly as
    // built. The result is true only when every byte was written.
    return file.write(line) == line.size();
}

QString currentArchiveFolder(const QString& defaultArchiveFolder)
{
    const auto redirect = readRedirect(defaultArchiveFolder);
    // A redirect is used only when it is non-empty and names a server address or an existing
    // folder. A redirect to a folder that has gone, such as an unmounted share, falls back to the
    // default.
    if (redirect && !redirect->isEmpty() &&
        (isServerArchive(*redirect) || QFileInfo(*redirect).isDir()))
        return *redirect;
    return defaultArchiveFolder;
}

bool isServerArchive(const QString& archiveFolder)
{
    return store::Database::isServerLocation(archiveFolder.trimmed());
}

QString namedArchiveFolder(const QString& argument)
{
    // A relative folder is resolved against the current working directory: "arc" run from /home/u
    // gives /home/u/arc. A server address is only trimmed.
    return isServerArchive(argument) ? argument.trimmed() : QDir(argument).absolutePath();
}

QString archiveDisplayName(const QString& databasePath)
{
    return isServerArchive(databasePath) ? store::Database::displayLocation(databasePath)
                                         : QDir::toNativeSeparators(databasePath);
}

QString databaseFilePath(const QString& archiveFolder)
{
    if (isServerArchive(archiveFolder))
        return archiveFolder.trimmed();
    return QDir(archiveFolder).filePath(QStringLiteral("coarc.abs"));
}

QString commandLineArchive(const QString& named, const QString& programFolder)
{
    if (!named.isEmpty())
        return databaseFilePath(namedArchiveFolder(named));
    // An empty program folder means the running executable's folder.
    const QString program = programFolder.isEmpty() ? store::programFolder() : programFolder;
    return databaseFilePath(currentArchiveFolder(defaultArchiveFolderFor(program)));
}

QString pendingRestorePath(const QString& archiveFolder)
{
    return QDir(archiveFolder).filePath(QStringLiteral("restore.abs"));
}

QString datedCopyName(const QDateTime& when)
{
    // Every field has fixed width, year first, so the names sort by time when sorted as text.
    return QStringLiteral("coarc-") + when.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) +
           QStringLiteral(".abs");
}

} // namespace store

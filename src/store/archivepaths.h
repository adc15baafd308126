#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace store {

// Where the program and its archive live.
//
// By default the archive folder "myarcs" sits beside the program, so that the
// program and its data travel together (a removable drive). When the
// program's folder cannot be written (a system-wide install), the user's data
// folder for this program takes its place. A redirect file "Net.txt" in the
// default folder may point at another folder, typically a shared one, or
// hold the address of an archive on a PostgreSQL server
// ("postgresql://host/database"), so that a whole office switches by editing
// one file.

// Folder of the executable.
QString programFolder();
// The default archive folder for a program folder, by the rule above.
QString defaultArchiveFolderFor(const QString& programFolder);
// Longest accepted default archive path (longer paths stop the program).
inline constexpr int MaxDefaultArchivePath = 127;
// Longest folder path the redirect file may name.
inline constexpr int MaxRedirectPath = 125;

QString redirectFilePath(const QString& defaultArchiveFolder);
// First line of the redirect file; nullopt when there is no redirect file.
std::optional<QString> readRedirect(const QString& defaultArchiveFolder);
// Writes the redirect file: the path followed by a carriage return and line feed.
bool writeRedirect(const QString& defaultArchiveFolder, const QString& folder);

// The archive folder as it stands, asking nobody: the redirect's folder when
// the file names one that exists, else the default folder.
QString currentArchiveFolder(const QString& defaultArchiveFolder);

// Whether an archive "folder" is the address of a server archive.
bool isServerArchive(const QString& archiveFolder);
// The folder named on the command line as an absolute path; a server
// archive's address as it stands.
QString namedArchiveFolder(const QString& argument);

// The archive as messages name it: the file's path, or the server address
// without any password.
QString archiveDisplayName(const QString& databasePath);

// .../coarc.abs; for a server archive its address.
QString databaseFilePath(const QString& archiveFolder);
// The archive a command-line command reads: the one named with "--archive"
// (a folder or a server address), else the one the window would open from
// that program folder (an empty one: this program's).
QString commandLineArchive(const QString& named, const QString& programFolder);
QString pendingRestorePath(const QString& archiveFolder); // .../restore.abs
// "coarc-yyyy-mm-dd-hh-nn-ss.abs" for a moment.
QString datedCopyName(const QDateTime& when);

} // namespace store

/*
 * Checks and carries out theme imports and deletions in the themes folder, taking each theme path
 * from themeFolder(), which gives none for a name it refuses. checkImport turns a chosen source
 * folder into an ImportPlan or a refusal message, and importTheme then copies the source's
 * top-level files to that plan's destination. deleteRefusal decides whether a theme may be
 * removed, and deleteTheme removes its folder, or only the link when it is one.
 */
#include "themefolders.h"

#include "themepaths.h"
#include "themetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace themes {

ImportCheck checkImport(const QString& themesFolder, const QString& source)
{
    const QString shown = QDir::toNativeSeparators(source);
    const QString invalid =
        QStringLiteral("Folder \"") + shown + QStringLiteral("\" does not contain a valid theme!");
    const QFileInfo info(source);
    // A blank source or one that is not a directory gets the same refusal as a folder lacking
    // theme files.
    if (source.trimmed().isEmpty() || !info.isDir())
        return {std::nullopt, invalid};
    if (findInFolder(source, QStringLiteral("Fonts.txt")).isEmpty() ||
        findInFolder(source, QStringLiteral("Colors.clr")).isEmpty())
        return {std::nullopt, invalid};
    // Taking the name from the canonical path means a source given as "." or through a link still
    // yields the real folder's last component.
    const QString name = QDir(info.canonicalFilePath()).dirName();
    const auto destination = themeFolder(themesFolder, name);
    if (!destination)
        return {std::nullopt, invalid};
    // canonicalFilePath is empty for a destination that does not exist yet, so the self-import
    // refusal applies only to an existing destination; comparing canonical paths also catches a
    // source reached through a link.
    const QString real = QFileInfo(*destination).canonicalFilePath();
    if (!real.isEmpty() && real == info.canonicalFilePath()) {
        return {std::nullopt, QStringLiteral("Folder \"") + shown +
                                  QStringLiteral("\" is the theme \"") + name +
                                  QStringLiteral("\" itself: there is nothing to import.")};
    }
    return {ImportPlan{name, *destination, QFileInfo::exists(*destination)}, QString()};
}

QStringList importTheme(const ImportPlan& plan, const QString& source)
{
    // The list is taken before mkpath, so when the destination cannot be made the caller gets
    // every file name back as not copied.
    const QStringList files = QDir(source).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (!QDir().mkpath(plan.destination))
        return files;
    QStringList failed;
    for (const QString& file : files) {
        const QString target = QDir(plan.destination).filePath(file);
        // QFile::copy does not overwrite, so the old target goes first; a dangling link reports
        // false from exists() and is caught by isSymLink().
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            QFile::remove(target);
        if (!QFile::copy(QDir(source).filePath(file), target))
            failed.append(file);
    }
    return failed;
}

std::optional<QString> deleteRefusal(const QString& themesFolder, const QString& name,
                                     const QString& currentName)
{
    // The theme in use and a name themeFolder refuses get the same message as the default theme.
    if (name == DefaultThemeName || name == currentName || !themeFolder(themesFolder, name))
        return QStringLiteral("I can not delete my default theme!");
    return std::nullopt;
}

bool deleteTheme(const QString& themesFolder, const QString& name)
{
    const auto folder = themeFolder(themesFolder, name);
    if (!folder)
        return false;
    const QFileInfo info(*folder);
    // A link is removed itself, so removeRecursively never follows it into the folder it points
    // to.
    if (info.isSymLink())
        return QFile::remove(*folder);
    // A path that is missing or a plain file is left alone and reports false.
    if (!info.isDir())
        return false;
    return QDir(*folder).removeRecursively();
}

} // namespace themes

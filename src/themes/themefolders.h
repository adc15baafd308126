#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace themes {

// Importing and deleting theme folders. Both go only through a theme name
// accepted by themeFolder(), so neither ever writes or deletes outside the
// themes folder.

// A folder chosen for import: it must hold Fonts.txt and Colors.clr, its last
// name component becomes the theme name, and it must not be the theme folder
// it would be copied into.
struct ImportPlan
{
    QString name;        // the theme name, the source's last component
    QString destination; // themes folder + name
    bool exists = false; // the destination is there: ask before overwriting
};
struct ImportCheck
{
    std::optional<ImportPlan> plan;
    QString refusal; // the message when there is no plan
};
ImportCheck checkImport(const QString& themesFolder, const QString& source);
// Copies every file of the source (not its subfolders) into the destination,
// made when missing, overwriting. Returns the names it could not copy.
QStringList importTheme(const ImportPlan& plan, const QString& source);

// Why a theme may not be deleted, or nothing when it may: the default theme
// and the theme in use stay.
std::optional<QString> deleteRefusal(const QString& themesFolder, const QString& name,
                                     const QString& currentName);
// Deletes the theme folder with its contents (a link: only the link). False
// when the name is not a theme folder or something stayed.
bool deleteTheme(const QString& themesFolder, const QString& name);

} // namespace themes

/*
 * Runs an export from the file choice through to the write. The table is built only after
 * chooseSaveFile yields a path, and writeCsvFile's empty reply means success. Any other reply is
 * shown to the user with the path and returns false.
 */
#include "csvexport.h"

#include "platform/prompter.h"
#include "platform/savefilechoice.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shared::ui {

bool exportCsv(platform::Prompter& prompter, const QString& title, const QString& fileName,
               const std::function<CsvTable()>& table)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const std::optional<platform::SaveChoice> file =
        platform::chooseSaveFile(prompter, {.title = title,
                                            .proposedPath = QDir(desktop).filePath(fileName),
                                            .filters = CsvFileFilter});
    if (!file)
        return false;
    const QString& path = file->path;
    const QString failure = writeCsvFile(path, table());
    if (failure.isEmpty())
        return true;
    // The path is shown with the platform's separators, and the reason follows after a line break.
    prompter.tell(QStringLiteral("I could not write the file \"") + QDir::toNativeSeparators(path) +
                      QStringLiteral("\":\r") + failure,
                  platform::Prompter::Kind::Warning);
    return false;
}

} // namespace shared::ui

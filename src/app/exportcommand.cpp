/*
 * Writes either the to-do list or one day's plan from an archive to a comma-separated file. It
 * returns an empty string on success and a one-line reason otherwise. The table for the chosen
 * kind is checked first, so an archive without it gives a message naming the archive's native path
 * and no file is written.
 */
#include "exportcommand.h"

#include "calendar/dailyplanexport.h"
#include "shared/csvwriter.h"
#include "store/database.h"
#include "store/query.h"
#include "todo/todoexport.h"
#include "todo/todolist.h"

#include <QDir>

namespace app {

QString writeExport(store::Database& database, ExportKind kind, const QString& file,
                    const QDate& day, const QLocale& locale)
{
    const QString table =
        kind == ExportKind::ToDo ? QStringLiteral("CRtod63") : QStringLiteral("CRarc66");
    if (!database.tableExists(table))
        return QStringLiteral("%1 holds no %2 table")
            .arg(QDir::toNativeSeparators(database.path()),
                 kind == ExportKind::ToDo ? QStringLiteral("to-do") : QStringLiteral("tasks"));
    shared::CsvTable rows;
    if (kind == ExportKind::ToDo) {
        store::Query list(database);
        todo::openToDoList(list, todo::ToDoFilter{});
        rows = todo::toDoTable(list.rows());
    } else {
        rows = calendar::dailyPlanTable(database, day, locale, false);
    }
    // writeCsvFile also reports failure as a non-empty string, which is wrapped here with the
    // target file's native path so the caller gets a single line.
    const QString failure = shared::writeCsvFile(file, rows);
    if (failure.isEmpty())
        return {};
    return QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(file), failure);
}

} // namespace app

#pragma once

#include "shared/csvwriter.h"

#include <QString>

namespace store {
class ResultSet;
} // namespace store

namespace todo {

// The to-do list as a CSV file: "DESCRIPTION,PRIOR,DONE,NOTE", one line per
// listed entry in the list's order, priority and completion as whole numbers.
inline const QString ToDoExportTitle = QStringLiteral("Export list");
inline const QString ToDoFileName = QStringLiteral("To-Do.csv");
shared::CsvTable toDoTable(const store::ResultSet& rows);

} // namespace todo

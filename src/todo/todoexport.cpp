/*
 * Turns an opened to-do result set into a CSV table with a fixed header and one row per result
 * row, in the result's order. Columns are found by name, and a missing column gives empty text or
 * "0".
 */
#include "todoexport.h"

#include "todorecord.h"

#include "store/query.h"

namespace todo {

shared::CsvTable toDoTable(const store::ResultSet& rows)
{
    shared::CsvTable table{{QStringLiteral("DESCRIPTION"), QStringLiteral("PRIOR"),
                            QStringLiteral("DONE"), QStringLiteral("NOTE")},
                           {}};
    // Each column is looked up once; a negative index means the result set has no such column.
    const int id = rows.columnIndex(QStringLiteral("id"));
    const int priority = rows.columnIndex(QStringLiteral("priority"));
    const int percento = rows.columnIndex(QStringLiteral("percento"));
    const int note = rows.columnIndex(QStringLiteral("note"));
    const auto textAt = [&rows](int row, int column) {
        return column < 0 ? QString() : rows.text(row, column);
    };
    table.rows.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // DESCRIPTION comes from id and DONE from percento. wholeNumber rounds, so a stored 12.0
        // becomes "12", and a missing column becomes "0".
        table.rows.push_back({textAt(r, id),
                              wholeNumber(priority < 0 ? 0.0 : rows.number(r, priority)),
                              wholeNumber(percento < 0 ? 0.0 : rows.number(r, percento)),
                              textAt(r, note)});
    }
    return table;
}

} // namespace todo

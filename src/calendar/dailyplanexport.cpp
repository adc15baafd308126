/*
 * Builds the daily plan export. A fresh DailyView refreshed for the day supplies the rows and
 * column positions, which dailyPlanTable copies into a four-column table. dailyPlanFileName names
 * the file.
 */
#include "dailyplanexport.h"

#include "dailyview.h"
#include "tasktexts.h"

#include "store/query.h"

namespace calendar {

shared::CsvTable dailyPlanTable(store::Database& database, const QDate& day, const QLocale& locale,
                                bool showSuspended)
{
    DailyView plan(database, locale);
    plan.refresh(day, showSuspended);
    const store::ResultSet& rows = plan.rows();
    const DailyView::Columns& c = plan.columns();
    const auto textAt = [&rows](int row, int column) {
        // A negative column position, one the view does not have, writes an empty cell.
        return column < 0 ? QString() : rows.text(row, column);
    };
    shared::CsvTable table{{QStringLiteral("FROM"), QStringLiteral("TO"),
                            QStringLiteral("DESCRIPTION"), QStringLiteral("NOTE")},
                           {}};
    table.rows.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        table.rows.push_back({storedTimeText(textAt(r, c.orario)),
                              storedTimeText(textAt(r, c.orario2)), textAt(r, c.id),
                              textAt(r, c.note)});
    }
    return table;
}

QString dailyPlanFileName(const QDate& day, const QLocale& locale)
{
    // The format begins with a space, giving "Daily plan - Thursday ...".
    return QStringLiteral("Daily plan -") +
           locale.toString(day, QStringLiteral(" dddd d MMMM yyyy")) + QStringLiteral(".csv");
}

} // namespace calendar

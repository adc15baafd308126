#pragma once

#include "shared/csvwriter.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace store {
class Database;
} // namespace store

namespace calendar {

// The daily plan as a CSV file: "FROM,TO,DESCRIPTION,NOTE", one line per task
// the Today list shows for `day`, in its order, times as the list shows them
// (an untimed task writes "  :  "). The tasks are read with a selection of
// the plan's own, so the Today tab keeps its day and its rows whatever
// happens here. Suspended tasks are listed only with `showSuspended`. Engine
// errors are not caught.
inline const QString DailyPlanExportTitle = QStringLiteral("Export daily plan");
shared::CsvTable dailyPlanTable(store::Database& database, const QDate& day, const QLocale& locale,
                                bool showSuspended);
// "Daily plan - Thursday 10 December 2026.csv", names in `locale`'s language.
QString dailyPlanFileName(const QDate& day, const QLocale& locale);

} // namespace calendar

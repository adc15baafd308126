#pragma once

#include "taskrecurrence.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace store {
class Database;
}

namespace calendar {

// The tasks as an iCalendar file that other calendars expand to exactly the
// days the daily view lists them on. Each task is one event:
//  - UID from its key, so every export names a task alike;
//  - the description as SUMMARY, the note as DESCRIPTION, a web or mail
//    attachment as URL and any other as ATTACH;
//  - start and end time as floating local times (the program's times are
//    wall-clock times), or a whole-day date when the task has no start time;
//  - its days as a rule of its own: weekly on the weekday, monthly on the
//    day (months without that day are skipped, as here), yearly on the date
//    (29 February in leap years only). Every other week keeps the weeks of one
//    number parity, which counting two weeks on cannot do across a year of
//    53 weeks, so it names the weeks (BYWEEKNO). Every other month names the
//    months. Every other year follows the parity of the week-numbering year;
//    for dates in the first and last three days of a year that year is not
//    always the calendar year, so counting two years on is corrected by
//    exception and extra dates up to the end of ExceptionSpanEnd's year.
//  - expiry as UNTIL; a one-shot period as a daily rule up to its end, and
//    "torment me every day" as a daily rule without end;
//  - what only this program reads (done mark, advance warning, search link,
//    the task's own date, "delete after this date", suspension) as X-
//    properties, which other calendars ignore.
// A task that falls on no day at all (expired before its first day, codes
// of another language) is left out and named.
inline constexpr int ExceptionSpanEndYear = 2199;
// Yearly tasks that count no years occur before their own date too: their
// rule starts in this year.
inline constexpr int EveryYearFloor = 1900;

struct IcsExportOptions
{
    bool includeSuspended = false;
    QDateTime stamp; // DTSTAMP; the current time when invalid
};

struct IcsExport
{
    QByteArray text;
    int events = 0;
    QStringList fallsOnNoDay; // descriptions of the tasks left out for that
};

IcsExport exportTasks(const std::vector<TaskColumns>& tasks, const QLocale& locale,
                      const IcsExportOptions& options = {});

// The UID of task `codimp`, and the key back from one of ours.
QString taskUid(qint64 codimp);
std::optional<qint64> keyOfTaskUid(const QString& uid);

// Reads every task of `db` and writes the file whole (an earlier file stays
// as it was when writing fails). Empty on success, otherwise the reason.
// Engine errors are thrown as store::SqlError.
QString writeIcsFile(store::Database& db, const QString& path, const QLocale& locale,
                     const IcsExportOptions& options, IcsExport* written = nullptr);

} // namespace calendar

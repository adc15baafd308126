#pragma once

#include "icalimport.h"
#include "taskrecurrence.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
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
// A task imported from another calendar's event goes back as that event:
// under its UID, and with what of it no task holds (alarms, attendees,
// organizer, categories, location, other programs' properties, an attachment
// carried inline) kept from its text as imported; every property the task
// holds is written from the task as it stands. An event that gave several
// tasks (one per weekday, single days, the parts of a series cut around its
// changed days) goes back so with its first task; the others go as this
// program's own.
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
    int toDos = 0;
    int journals = 0;
    QStringList fallsOnNoDay; // descriptions of the tasks left out for that
};

// The event a task came from: its UID, and its text when that was kept.
struct IcsOrigin
{
    QString uid;
    QByteArray original;
};
using IcsOrigins = QHash<qint64, IcsOrigin>; // by task key

// The origins of the tasks of `db` that came from other calendars' events,
// one per event: for the first of its tasks that is still there.
IcsOrigins readIcsOrigins(store::Database& db);

IcsExport exportTasks(const std::vector<TaskColumns>& tasks, const QLocale& locale,
                      const IcsExportOptions& options = {}, const IcsOrigins& origins = {});
// The tasks as above, then entries of the To Do list as to-dos and notes as
// journal entries (icaltodos.h says how), each with its UID, so a phone's
// task and notes apps get them too.
IcsExport exportCalendar(const std::vector<TaskColumns>& tasks, const std::vector<IcsToDo>& toDos,
                         const std::vector<IcsJournal>& journals, const QLocale& locale,
                         const IcsExportOptions& options = {}, const IcsOrigins& origins = {});

// The UID of task `codimp`, and the key back from one of ours; the same for
// the entries of the To Do list and the notes.
QString taskUid(qint64 codimp);
std::optional<qint64> keyOfTaskUid(const QString& uid);
QString toDoUid(qint64 codtod);
std::optional<qint64> keyOfToDoUid(const QString& uid);
QString noteUid(qint64 codnot);
std::optional<qint64> keyOfNoteUid(const QString& uid);

// Reads every task, to-do entry and note of `db` and writes the file whole
// (an earlier file stays as it was when writing fails). Empty on success,
// otherwise the reason. Engine errors are thrown as store::SqlError.
// An entry or note that came from a calendar file goes out under that file's
// UID, so the program that wrote it finds its own to-do or journal entry
// again instead of a copy; the others under the UIDs of their keys. A task
// that came from an event goes out as that event (see above).
QString writeIcsFile(store::Database& db, const QString& path, const QLocale& locale,
                     const IcsExportOptions& options, IcsExport* written = nullptr);

} // namespace calendar

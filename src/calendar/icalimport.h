#pragma once

#include "taskrecurrence.h"

#include "notes/noterecord.h"
#include "todo/todorecord.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <vector>

namespace store {
class Database;
}

namespace calendar {

// Events of an iCalendar file as tasks. An event becomes a task when its
// days are exactly the days of one of the four kinds: a single event (or one
// that spans whole days: a one-shot period), weekly on one weekday, monthly on
// one day, yearly on one date, every period or every other one as this
// program counts them (by week number, month and week-numbering year), with
// or without an end (UNTIL, the expiry). A daily rule is a one-shot period
// when it ends and "torment me every day" when it does not. A series whose
// single days are changed (events of its UID with RECURRENCE-ID), left out
// (EXDATE) or added (RDATE) is cut around those days into such tasks, a
// moved or added day a single task, all of them coming in together; a day
// whose texts alone changed keeps its place in the series. Every other event
// is named in the report with the reason, and nothing of it is written.
//
// Times in a time zone are converted to local wall-clock time; floating times
// and whole days are taken as they are.
struct IcsSkipped
{
    QString summary;
    QString reason;
};

// A line of the file the reader could not take and left out, and where it
// stood: "the calendar", an event, a to-do, a time zone.
struct IcsDropped
{
    QString where;
    QString what;
};

struct IcsImportedTask
{
    QString uid;
    // One more task of the event before it (a weekly rule on several
    // weekdays gives one weekly task per weekday): it comes in with that one.
    bool sameEvent = false;
    TaskColumns task; // codimp unused
};

// A to-do as an entry of the To Do list, and a journal entry as a note
// (icaltodos.h says how).
struct IcsToDo
{
    QString uid;
    todo::ToDoEntry entry; // codtod unused
};

struct IcsJournal
{
    QString uid;
    notes::NoteFields note;
};

struct IcsReading
{
    QString error; // the file as a whole is refused: nothing is imported
    std::vector<IcsImportedTask> tasks;
    std::vector<IcsToDo> toDos;
    std::vector<IcsJournal> journals;
    QList<IcsSkipped> skipped;
    QList<IcsDropped> dropped;
    // What the iCalendar library complained of while parsing, each distinct
    // complaint once ("Encountered END before BEGIN (3 times)").
    QStringList warnings;
    // Each event's text by its UID (the first event of a UID that changes no
    // single day), without the lines that were dropped: what an export
    // writes back of what no task holds.
    QHash<QString, QByteArray> originals;
};

// The longest line a file may have, and the largest file.
inline constexpr qsizetype MaxIcsLineBytes = 1 << 20;
inline constexpr qsizetype MaxIcsFileBytes = 64 << 20;

// Reads the text without touching an archive. A line the parser cannot take
// (an empty or unknown property, a parameter value it does not know, a line
// that is no property) costs that line only: it is left out and named in
// `dropped`. An event whose start, end or days stood on such a line is named
// in `skipped` instead, and a time zone with such a line is not trusted.
// Every calendar of a stream of several is read, and a file of bare events
// (without the calendar around them) is read as one calendar. `today` dates
// the "never done" mark of the new tasks; `local` is the wall clock times are
// converted to.
IcsReading readIcs(const QByteArray& bytes, const QLocale& locale, const QDate& today,
                   const QTimeZone& local = QTimeZone::systemTimeZone());

struct IcsImportReport
{
    QString error; // nothing was written
    int added = 0;
    int toDosAdded = 0;
    int notesAdded = 0;
    // The file held to-dos or journal entries: the report tells their counts.
    bool heldToDosOrJournals = false;
    int alreadyPresent = 0; // matched by UID: imported before, or exported from here
    QList<IcsSkipped> skipped;
    QList<IcsDropped> dropped;
    QStringList warnings; // the library's complaints, as IcsReading has them

    // The report for the user: counts, then one line per event left out and
    // one per line dropped, at most `listed` of each (a message box must stay
    // on the screen).
    QString text(qsizetype listed = -1) const;
};

// Reads the file and adds its tasks, to-do entries and notes in one
// transaction. An event whose UID was imported before (and one of whose
// tasks is still there), or that this archive itself exported, adds nothing,
// so importing a file again adds nothing and changes nothing; the same holds
// for to-dos and journal entries. The UIDs are kept in tables of their own
// (CRics80, UID and task key; CRicl80, UID, section letter and key of the
// to-do entry or note), and each new event's text in another (CRics81, UID
// and text: see store/importorigins.h), so the section tables and every
// stored file reading them stay as they were.
// Engine errors are thrown as store::SqlError; the transaction is then undone.
IcsImportReport importIcs(store::Database& db, const QByteArray& bytes, const QLocale& locale,
                          const QDate& today,
                          const QTimeZone& local = QTimeZone::systemTimeZone());
IcsImportReport importIcsFile(store::Database& db, const QString& path, const QLocale& locale,
                              const QDate& today,
                              const QTimeZone& local = QTimeZone::systemTimeZone());

// The checks every text file we read passes first: not larger than `maxFile`,
// no line longer than `maxLine`, UTF-8 text without NUL bytes. Empty when
// it passes, otherwise the reason.
QString checkTextFile(const QByteArray& bytes, qsizetype maxLine, qsizetype maxFile);

} // namespace calendar

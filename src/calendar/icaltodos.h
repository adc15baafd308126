#pragma once

// To-dos and journal entries of iCalendar files, the To Do list's entries and
// the notes in ours: what the reader and the writer of calendar files share.
//
// A to-do becomes an entry of the To Do list: its summary the description
// (the first line of its description when it has no summary), its description
// the note, its first category the group. It is done when its status is
// COMPLETED, when it has a COMPLETED date or when it is 100 percent complete;
// a done entry stands at 100 percent, an open one at its PERCENT-COMPLETE.
// The list ranks from 1 up, the higher the more urgent, and starts new
// entries at 5; iCalendar ranks from 1 (most urgent) to 9, 5 being the
// middle, and 0 or none for no priority. So PRIORITY p becomes 10 - p, no
// priority the list's 5, and back every priority from 9 up is 1: the nine
// steps come back as they went. The list keeps no dates: a due date or a
// start stays in the file.
// A journal entry becomes a note: its summary the title (its date when it has
// none, then the first line of its text), its descriptions the text, its
// first category the group. The notes keep no date either.
// A cancelled to-do or journal entry, and one that changes a single
// occurrence of a repeated one, are named in the report and not imported.

#include "icalcommon.h"
#include "icalimport.h"

namespace store {
class Database;
}

namespace calendar {

int listPriority(int icalPriority);
int icalPriority(int listPriority); // 0 (none) for a stored priority below 1

// Reads the to-do or journal entry `c` into `out`. Empty when it was read,
// otherwise the reason it is not imported.
QString readListEntry(icalcomponent* c, IcsReading& out);

// Adds the to-dos and journal entries of `reading` that are not in the
// archive yet, within the import's transaction, and counts them in
// `report`: the UIDs imported before are kept in CRicl80 (the section
// letter of the groups, 'L' or 'N', and the key), and our own exports name
// their keys in their UIDs.
void importListEntries(store::Database& db, const IcsReading& reading, const QDate& today,
                       IcsImportReport& report);

// Every entry of the To Do list and every note, each with the UID it goes
// out under: the one of the file it came from, else the one of its key.
std::vector<IcsToDo> archiveToDos(store::Database& db);
std::vector<IcsJournal> archiveJournals(store::Database& db);

void writeToDo(icalcomponent* calendar, const IcsToDo& toDo, const icaltimetype& stamp);
void writeJournal(icalcomponent* calendar, const IcsJournal& journal, const icaltimetype& stamp);

} // namespace calendar

#pragma once

namespace store {

class Database;

// Where imported tasks and contacts came from, kept beside them so that an
// export can write back what the archive has no column for. The task and
// contact tables stay as they are: every file reading them reads them as
// before, and an archive that never imported anything has none of these
// tables.
//
// The rows are tied to a task or contact by its key alone. Keys are never
// given twice in an archive's life, with one exception: after a restore, new
// keys follow the highest restored one. So a row whose task or contact is
// gone is never read (the exports reach the rows through the tasks and
// contacts that are there), and it is forgotten by the next import that
// writes and by every restore, before a key could be given again.
namespace origins {

// One row per task an event gave (uid, codimp): an event may give several
// tasks, all under its UID.
inline constexpr const char* EventUidTable = "CRics80";
// One row per event UID (uid, original): the event as its file had it.
inline constexpr const char* EventTextTable = "CRics81";
// One row per contact a card wrote (uid, codcon, original): the card as its
// file had it; the UID is empty for a card without one.
inline constexpr const char* CardTable = "CRvcf80";

// Create the tables of events, or of cards, that are missing. Run inside the
// import's transaction: undone with it.
void createEventTables(Database& db);
void createCardTables(Database& db);

// Deletes the rows whose task (in the calendar or the repository) or contact
// is gone, and the event texts no task row names any more.
void forgetOrphans(Database& db);

} // namespace origins
} // namespace store

/*
 * Converts iCalendar to-dos and journal entries to entries of the To Do list and notes, and back.
 * On import, readListEntry filters each component and fills the IcsReading vectors.
 * importListEntries then checks each UID against CRicl80 and against the archive's current keys
 * and titles, inserts what is new and records its UID. On export, archiveToDos and archiveJournals
 * pair each stored entry with an outgoing UID, preferring the one it was imported under. writeToDo
 * and writeJournal then build the components. iCalendar priorities 1 to 9 come back unchanged
 * after a round trip through listPriority and icalPriority.
 */
#include "icaltodos.h"

#include "icalexport.h"
#include "notes/noterecord.h"
#include "store/database.h"
#include "store/query.h"
#include "todo/todorecord.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace calendar {
namespace {

// The widths of the columns the texts go to.
constexpr qsizetype TitleWidth = 255;
// Categories are cut to this width and titles to TitleWidth, after any fallback text has been
// chosen.
constexpr qsizetype GroupWidth = 50;

// listPriority gives this for PRIORITY 0, a missing PRIORITY or a value outside 1..9. icalPriority
// sends it back as 5, not as 0, so a to-do without a priority comes back with the middle one.
constexpr int NoPriority = 5; // the list's own start for a new entry

// Holds UID, section letter and key of each imported to-do and note; createUidTable makes it on
// the first import that has any.
const QString UidTable = QStringLiteral("CRicl80");

// Joins every DESCRIPTION that is not blank, with an empty line between them, keeping each text
// untrimmed; blank ones are skipped so that no empty paragraphs appear. Empty when there are none.
QString joinedDescriptions(icalcomponent* c)
{
    QStringList texts;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_DESCRIPTION_PROPERTY)) {
        const QString text = ical::text(icalproperty_get_description(p));
        if (!text.trimmed().isEmpty())
            texts << text;
    }
    return texts.join(QStringLiteral("\n\n"));
}

// The first line that is not blank, trimmed: "\n  \nBuy milk \n" gives "Buy milk". Empty when
// every line is blank.
QString firstLine(const QString& text)
{
    for (const QString& line : text.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

// The first category (the parser gives each of a list its own line).
QString firstCategory(icalcomponent* c)
{
    // Only the first CATEGORIES property counts, and only the part before its first comma: "Work,
    // Home" gives "Work".
    icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY);
    if (!p)
        return QString();
    return ical::text(icalproperty_get_categories(p))
        .section(u',', 0, 0)
        .trimmed()
        .left(GroupWidth);
}

QString readToDo(icalcomponent* c, IcsReading& out)
{
    todo::ToDoEntry entry;
    const QString summary = ical::text(icalcomponent_get_summary(c));
    entry.note = joinedDescriptions(c);
    // The description's first line stands in only when the summary is blank.
    entry.id = (summary.trimmed().isEmpty() ? firstLine(entry.note) : summary).left(TitleWidth);
    if (entry.id.trimmed().isEmpty())
        return QStringLiteral("has neither summary nor description");
    entry.gruppo = firstCategory(c);
    icalproperty* priority = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY);
    // A missing PRIORITY counts as 0 and so becomes NoPriority; PRIORITY 2 gives list priority 8.
    entry.priority = listPriority(priority ? icalproperty_get_priority(priority) : 0);
    icalproperty* percent = icalcomponent_get_first_property(c, ICAL_PERCENTCOMPLETE_PROPERTY);
    // Clamped because the file may hold any integer; a missing property gives 0.
    entry.percento = std::clamp(percent ? icalproperty_get_percentcomplete(percent) : 0, 0, 100);
    // Any one of three signs marks the entry done. The COMPLETED property counts by its presence
    // alone, whatever value it holds.
    entry.done = icalcomponent_get_status(c) == ICAL_STATUS_COMPLETED ||
                 icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY) ||
                 entry.percento == 100;
    // The list keeps done and 100 percent together, as its dialog does.
    if (entry.done)
        entry.percento = 100;
    entry.flag = entry.done ? todo::DoneFlag : todo::OpenFlag;
    // The UID may be empty. The import then neither matches it against earlier ones nor records
    // it.
    out.toDos.push_back({ical::text(icalcomponent_get_uid(c)), entry});
    return QString();
}

// Builds a note and appends it to out.journals. The title is the summary, else DTSTART's date in
// ISO form, else the first line of the text; when all of these are blank the reason is returned.
QString readJournal(icalcomponent* c, IcsReading& out)
{
    notes::NoteFields note;
    const QString text = joinedDescriptions(c);
    note.text = notes::storedText(text);
    note.title = ical::text(icalcomponent_get_summary(c));
    if (note.title.trimmed().isEmpty()) {
        const icaltimetype day = icalcomponent_get_dtstart(c);
        // Only year, month and day are used, so a start with a time of day gives the same title as
        // a whole-day start.
        note.title = icaltime_is_null_time(day)
                         ? firstLine(text)
                         : QDate(day.year, day.month, day.day).toString(Qt::ISODate);
    }
    note.title = note.title.left(TitleWidth);
    if (note.title.trimmed().isEmpty())
        return QStringLiteral("has neither summary nor text");
    note.group = firstCategory(c);
    out.journals.push_back({ical::text(icalcomponent_get_uid(c)), note});
    return QString();
}

// Returns at once when the table exists, so every import may call it. codice holds the to-do's
// codtod or the note's codnot.
void createUidTable(store::Database& db)
{
    if (db.tableExists(UidTable))
        return;
    store::Query q(db);
    q.setSql({QStringLiteral("CREATE TABLE ") + UidTable, QStringLiteral("("),
              QStringLiteral("uid         CHAR(255),"), QStringLiteral("sezione     CHAR(1),"),
              QStringLiteral("codice      INTEGER"), QStringLiteral(")")});
    q.execSql();
}

// The UIDs the entries of a section ('L' the To Do list, 'N' the notes) had
// in the files they came from, by their keys.
QHash<qint64, QString> importedUids(store::Database& db, QChar section)
{
    // Empty when the table was never made. When a key has several rows, the last row read wins,
    // because QHash::insert replaces.
    QHash<qint64, QString> out;
    if (!db.tableExists(UidTable))
        return out;
    store::Query q(db);
    q.setSql({QStringLiteral("SELECT uid, codice FROM ") + UidTable,
              QStringLiteral("WHERE sezione = :sezione")});
    q.setText(QStringLiteral("sezione"), QString(section));
    q.open();
    for (int r = 0; r < q.rows().rowCount(); ++r)
        out.insert(q.rows().integer(r, 1), q.rows().text(r, 0));
    return out;
}

// The UID each of `keys` goes out under: the one its file gave it, unless an
// entry of the export goes out under that one already (files of two
// archives of this program both name their keys), else the one of its key.
QStringList outgoingUids(const QList<qint64>& keys, const QHash<qint64, QString>& imported,
                         QString (*ownUid)(qint64))
{
    // The first pass reserves the own UID of every key that has no imported UID, so an imported
    // UID equal to one of them cannot take it from that key.
    QSet<QString> used;
    for (const qint64 key : keys) {
        if (!imported.contains(key))
            used.insert(ownUid(key));
    }
    QStringList out;
    for (const qint64 key : keys) {
        QString uid = imported.value(key);
        // An empty UID, or one already used, falls back to the key's own UID. For example, if keys
        // 1 and 2 were both imported as X, key 1 keeps X and key 2 gets ownUid(2).
        if (uid.isEmpty() || used.contains(uid))
            uid = ownUid(key);
        used.insert(uid);
        out << uid;
    }
    return out;
}

void addCategory(icalcomponent* c, const QString& group)
{
    // Writes the whole group as one CATEGORIES value; an empty group writes nothing.
    if (!group.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_categories(group.toUtf8().constData()));
}

} // namespace

int listPriority(int icalPriority)
{
    // iCalendar 1, the most urgent, becomes 9, and 9 becomes 1.
    return icalPriority >= 1 && icalPriority <= 9 ? 10 - icalPriority : NoPriority;
}

int icalPriority(int listPriority)
{
    // The inverse of listPriority for 1..8. Every list value from 9 up becomes 1, and a value
    // below 1 becomes 0, which writeToDo leaves out.
    if (listPriority < 1)
        return 0;
    return listPriority >= 9 ? 1 : 10 - listPriority;
}

QString readListEntry(icalcomponent* c, IcsReading& out)
{
    // Anything that is not a VTODO is read as a journal entry. The reason returned goes to the
    // skipped list; empty means the entry was read.
    const bool toDo = icalcomponent_isa(c) == ICAL_VTODO_COMPONENT;
    // Any RECURRENCE-ID marks an override of one occurrence, which has no counterpart in the list
    // or the notes.
    if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY))
        return toDo ? QStringLiteral("changes one occurrence of a repeated to-do")
                    : QStringLiteral("changes one occurrence of a repeated journal entry");
    if (icalcomponent_get_status(c) == ICAL_STATUS_CANCELLED)
        return QStringLiteral("is cancelled");
    return toDo ? readToDo(c, out) : readJournal(c, out);
}

void importListEntries(store::Database& db, const IcsReading& reading, const QDate& today,
                       IcsImportReport& report)
{
    // With neither kind present nothing is written, and heldToDosOrJournals stays false.
    if (reading.toDos.empty() && reading.journals.empty())
        return;
    report.heldToDosOrJournals = true;
    createUidTable(db);
    // What is there now, and the UIDs of what came from files before.
    QHash<qint64, QString> toDoTitles, noteTitles;
    for (const todo::ToDoEntry& e : todo::allEntries(db))
        toDoTitles.insert(e.codtod, e.id);
    for (const notes::StoredNote& n : notes::allNotes(db))
        noteTitles.insert(n.codnot, n.fields.title);
    // A UID counts as imported before only while the entry stored under it exists. Once the user
    // deletes that entry, importing the same file adds it again.
    const auto stillThere = [&db](QChar section, const QHash<qint64, QString>& titles) {
        QSet<QString> out;
        const QHash<qint64, QString> uids = importedUids(db, section);
        for (auto it = uids.cbegin(); it != uids.cend(); ++it) {
            if (titles.contains(it.key()))
                out.insert(it.value());
        }
        return out;
    };
    const QSet<QString> toDosBefore = stillThere(u'L', toDoTitles);
    const QSet<QString> notesBefore = stillThere(u'N', noteTitles);

    // Imported before and still there, or exported from this archive (the
    // key its UID names holds the same title), or twice in this file.
    QSet<QString> seen;
    // An empty UID is never present, so entries without a UID are always added. A UID not found is
    // added to seen, so a second copy in the same file counts as already present.
    const auto present = [&seen](const QString& uid, const QSet<QString>& before,
                                 const QHash<qint64, QString>& titles,
                                 const std::optional<qint64>& ownKey, const QString& title) {
        if (uid.isEmpty())
            return false;
        if (before.contains(uid) ||
            (ownKey && titles.contains(*ownKey) && titles.value(*ownKey) == title) ||
            seen.contains(uid))
            return true;
        seen.insert(uid);
        return false;
    };

    store::Query insert(db);
    store::Query remember(db);
    remember.setSql(
        {QStringLiteral("INSERT INTO ") + UidTable + QStringLiteral(" (uid, sezione, codice)"),
         QStringLiteral("values (:uid, :sezione, :codice)")});
    const auto keep = [&remember](const QString& uid, QChar section, qint64 key) {
        if (uid.isEmpty())
            return;
        remember.setText(QStringLiteral("uid"), uid);
        remember.setText(QStringLiteral("sezione"), QString(section));
        remember.setInteger(QStringLiteral("codice"), key);
        remember.execSql();
    };
    for (const IcsToDo& t : reading.toDos) {
        // keyOfToDoUid gives a key only when the UID names one. The titles must also be equal, so
        // a UID of that form with a different text is still added.
        if (present(t.uid, toDosBefore, toDoTitles, keyOfToDoUid(t.uid), t.entry.id)) {
            ++report.alreadyPresent;
            continue;
        }
        // The key insertForeignEntry returns is the one recorded; the same insert query serves
        // every row.
        keep(t.uid, u'L', todo::insertForeignEntry(db, insert, t.entry));
        ++report.toDosAdded;
    }
    // Cleared so that a to-do and a journal entry sharing one UID are both imported.
    seen.clear();
    const QDateTime midnight(today, QTime(0, 0));
    for (const IcsJournal& j : reading.journals) {
        // The title is compared in the form noteTitle gives it with the same midnight that the
        // insertion below uses.
        const QString title = notes::noteTitle(j.note.title, midnight);
        if (present(j.uid, notesBefore, noteTitles, keyOfNoteUid(j.uid), title)) {
            ++report.alreadyPresent;
            continue;
        }
        notes::insertNoteAndGroup(db, insert, j.note, midnight);
        // insertedKey reads the query that was just run, so this must directly follow
        // insertNoteAndGroup.
        keep(j.uid, u'N', insert.insertedKey());
        ++report.notesAdded;
    }
}

// Empty when the list's table CRtod63 is missing. Otherwise there is one IcsToDo per entry, in the
// order allEntries gives, each paired by position with its outgoing UID.
std::vector<IcsToDo> archiveToDos(store::Database& db)
{
    std::vector<IcsToDo> out;
    // An archive of an older program may lack the later sections' tables.
    if (!db.tableExists(QStringLiteral("CRtod63")))
        return out;
    const std::vector<todo::ToDoEntry> entries = todo::allEntries(db);
    QList<qint64> keys;
    for (const todo::ToDoEntry& e : entries)
        keys << e.codtod;
    const QStringList uids = outgoingUids(keys, importedUids(db, u'L'), toDoUid);
    for (size_t i = 0; i < entries.size(); ++i)
        out.push_back({uids.at(qsizetype(i)), entries[i]});
    return out;
}

std::vector<IcsJournal> archiveJournals(store::Database& db)
{
    std::vector<IcsJournal> out;
    // Empty when the notes table CRnot80 is missing; otherwise it works like archiveToDos, with
    // the notes' keys.
    if (!db.tableExists(QStringLiteral("CRnot80")))
        return out;
    const std::vector<notes::StoredNote> stored = notes::allNotes(db);
    QList<qint64> keys;
    for (const notes::StoredNote& n : stored)
        keys << n.codnot;
    const QStringList uids = outgoingUids(keys, importedUids(db, u'N'), noteUid);
    for (size_t i = 0; i < stored.size(); ++i)
        out.push_back({uids.at(qsizetype(i)), stored[i].fields});
    return out;
}

void writeToDo(icalcomponent* calendar, const IcsToDo& toDo, const icaltimetype& stamp)
{
    const todo::ToDoEntry& entry = toDo.entry;
    // The new VTODO goes into calendar at the end, and calendar then owns it. UID, DTSTAMP and
    // SUMMARY are always written; the other properties only when they have a value.
    icalcomponent* c = icalcomponent_new(ICAL_VTODO_COMPONENT);
    icalcomponent_add_property(c, icalproperty_new_uid(toDo.uid.toUtf8().constData()));
    icalcomponent_add_property(c, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(c, icalproperty_new_summary(entry.id.toUtf8().constData()));
    if (!entry.note.isEmpty())
        icalcomponent_add_property(c,
                                   icalproperty_new_description(entry.note.toUtf8().constData()));
    if (const int priority = icalPriority(entry.priority); priority > 0)
        icalcomponent_add_property(c, icalproperty_new_priority(priority));
    // An open entry at 100 percent would read as done elsewhere.
    const int percent = entry.done ? 100 : std::clamp(entry.percento, 0, 99);
    // Together with the clamp, an open entry at 100 is written as 99 with IN-PROCESS, and an open
    // entry at 0 gets no PERCENT-COMPLETE and NEEDS-ACTION.
    if (percent > 0)
        icalcomponent_add_property(c, icalproperty_new_percentcomplete(percent));
    icalcomponent_add_property(c, icalproperty_new_status(entry.done    ? ICAL_STATUS_COMPLETED
                                                          : percent > 0 ? ICAL_STATUS_INPROCESS
                                                                        : ICAL_STATUS_NEEDSACTION));
    addCategory(c, entry.gruppo);
    icalcomponent_add_component(calendar, c);
}

void writeJournal(icalcomponent* calendar, const IcsJournal& journal, const icaltimetype& stamp)
{
    const notes::NoteFields& note = journal.note;
    // No DTSTART is written because the notes keep no date. The editor form of the text goes out
    // as the single DESCRIPTION.
    icalcomponent* c = icalcomponent_new(ICAL_VJOURNAL_COMPONENT);
    icalcomponent_add_property(c, icalproperty_new_uid(journal.uid.toUtf8().constData()));
    icalcomponent_add_property(c, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(c, icalproperty_new_summary(note.title.toUtf8().constData()));
    const QString text = notes::editorText(note.text);
    if (!text.isEmpty())
        icalcomponent_add_property(c, icalproperty_new_description(text.toUtf8().constData()));
    addCategory(c, note.group);
    icalcomponent_add_component(calendar, c);
}

} // namespace calendar

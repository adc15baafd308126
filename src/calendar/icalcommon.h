#pragma once

// What the iCalendar writer and reader share: the names of the properties
// only this program reads, and ownership of the library's objects.
#include <libical/ical.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace calendar::ical {

struct ComponentFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Text the library allocated for us.
inline QByteArray takeText(char* text)
{
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

inline QString text(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Our own properties. Other calendars keep them unread.
inline constexpr const char* DoneProperty = "X-CORVANDINE-DONE";          // done date, yyyymmdd
inline constexpr const char* RemindProperty = "X-CORVANDINE-REMIND";      // advance warning: Y
inline constexpr const char* LinkProperty = "X-CORVANDINE-LINK";          // search key
inline constexpr const char* DateProperty = "X-CORVANDINE-DATE";          // own date, yyyymmdd
inline constexpr const char* DeleteProperty = "X-CORVANDINE-DELETE-AFTER"; // Y
inline constexpr const char* SuspendedProperty = "X-CORVANDINE-SUSPENDED"; // Y
inline constexpr const char* EndOnlyProperty = "X-CORVANDINE-END";        // end time without start

inline constexpr const char* UidDomain = "@corvandine-organizer";
inline constexpr const char* UidPrefix = "task-";
inline constexpr const char* ToDoUidPrefix = "todo-";
inline constexpr const char* NoteUidPrefix = "note-";

// Whether a property of an event is one a task holds: an export writes it
// from the task, not from the event as imported. URL and an ATTACH by
// address are the task's attachment (all of them: one left over would come
// back as the attachment of a task that has none); an ATTACH carried inline
// has no place in a task.
inline bool taskHolds(icalproperty* p)
{
    switch (icalproperty_isa(p)) {
    case ICAL_UID_PROPERTY:
    case ICAL_DTSTAMP_PROPERTY:
    case ICAL_SUMMARY_PROPERTY:
    case ICAL_DESCRIPTION_PROPERTY:
    case ICAL_DTSTART_PROPERTY:
    case ICAL_DTEND_PROPERTY:
    case ICAL_DURATION_PROPERTY:
    case ICAL_RRULE_PROPERTY:
    case ICAL_RDATE_PROPERTY:
    case ICAL_EXDATE_PROPERTY:
    case ICAL_EXRULE_PROPERTY:
    case ICAL_RECURRENCEID_PROPERTY:
    case ICAL_URL_PROPERTY:
    case ICAL_XLICERROR_PROPERTY:
        return true;
    case ICAL_ATTACH_PROPERTY: {
        icalattach* a = icalproperty_get_attach(p);
        return !a || icalattach_get_is_url(a);
    }
    case ICAL_X_PROPERTY:
        return QByteArray(icalproperty_get_x_name(p)).toUpper().startsWith("X-CORVANDINE-");
    default:
        return false;
    }
}

} // namespace calendar::ical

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

} // namespace calendar::ical

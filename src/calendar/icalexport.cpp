/*
 * Writes tasks, to-dos and journal entries as one iCalendar text through libical. Each task's
 * recurrence gives its first day and a rule, which EventWriter turns into a VEVENT. A task
 * imported earlier keeps its UID when that UID is another program's, and keeps the imported
 * properties and alarms the task does not hold. The UID helpers build this program's own UIDs and
 * read them back, and writeIcsFile reads everything from the archive, exports it and saves the
 * text.
 */
#include "icalexport.h"

#include "icalcommon.h"
#include "icaltodos.h"
#include "parity.h"

#include "shared/savefile.h"
#include "store/database.h"
#include "store/importorigins.h"
#include "store/query.h"

#include <QDir>
#include <QSet>
#include <QUrl>

namespace calendar {
namespace {

using P = Recurrence::Pattern;

// Monday first, indexed by the recurrence's weekday less one.
const char* const WeekdayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

icaltimetype dateValue(const QDate& d)
{
    icaltimetype t = icaltime_null_date();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    return t;
}

// A floating time: the wall-clock time wherever the calendar is read.
icaltimetype dateTimeValue(const QDate& d, const QTime& time)
{
    icaltimetype t = icaltime_null_time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.is_date = 0;
    return t;
}

// Eight digits, year then month then day, the form the program's own date properties hold.
QByteArray compactDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

void addX(icalcomponent* event, const char* name, const QString& value)
{
    icalproperty* p = icalproperty_new_x("");
    icalproperty_set_x_name(p, name);
    // As text, so that the library escapes commas, semicolons and line
    // breaks as it does for the description.
    icalproperty_set_value(p, icalvalue_new_text(value.toUtf8().constData()));
    icalcomponent_add_property(event, p);
}

QString numbers(int first, int last)
{
    // Every second number from `first`: (1, 12) gives "1,3,5,7,9,11" and (2, 53) gives
    // "2,4,...,52".
    QStringList out;
    for (int n = first; n <= last; n += 2)
        out << QString::number(n);
    return out.join(u',');
}

// The rule text without its end; the end is set on the parsed rule.
QByteArray ruleText(const Recurrence& r)
{
    // A weekday of 0 or below falls back to MO; 1 to 7 pick Monday to Sunday.
    const QString day = QString::fromLatin1(WeekdayCodes[r.weekday > 0 ? r.weekday - 1 : 0]);
    // Kept parity 1, or none, starts the numbers at 1; any other value starts them at 2.
    const int first = r.keptParity.value_or(1) == 1 ? 1 : 2;
    QString text;
    switch (r.pattern) {
    case P::Period:
    case P::EveryDay:
        text = QStringLiteral("FREQ=DAILY");
        break;
    case P::Weekly:
        // Every other week: the odd or the even ISO week numbers of each year, on the task's
        // weekday, with weeks starting on Monday.
        if (r.keptParity)
            text = QStringLiteral("FREQ=YEARLY;BYWEEKNO=") + numbers(first, 53)
                   + QStringLiteral(";BYDAY=") + day + QStringLiteral(";WKST=MO");
        else
            text = QStringLiteral("FREQ=WEEKLY;BYDAY=") + day;
        break;
    case P::Monthly:
        // Every other month: only the odd or only the even months.
        if (r.keptParity)
            text = QStringLiteral("FREQ=YEARLY;BYMONTH=") + numbers(first, 12);
        else
            text = QStringLiteral("FREQ=MONTHLY");
        text += QStringLiteral(";BYMONTHDAY=") + QString::number(r.monthDay);
        break;
    case P::Yearly:
        // INTERVAL=2 counts every second year from the first occurrence's year.
        text = QStringLiteral("FREQ=YEARLY;")
               + (r.keptParity ? QStringLiteral("INTERVAL=2;") : QString())
               + QStringLiteral("BYMONTH=") + QString::number(r.month)
               + QStringLiteral(";BYMONTHDAY=") + QString::number(r.monthDay);
        break;
    case P::Never:
    case P::Once:
        // No rule text; addRule returns before using it for Once.
        break;
    }
    return text.toLatin1();
}

bool isAddress(const QString& attachment)
{
    return attachment.contains(QLatin1String("://"))
           || attachment.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

// Whether a property of an imported event is written from the task instead
// (see ical::taskHolds). Other programs' HTML copy of the description is
// kept only while the description is the one it copies.
bool heldByTask(icalproperty* p, const QString& originalNote, const TaskColumns& t)
{
    if (ical::taskHolds(p))
        return true;
    // X-ALT-DESC is dropped only when the task's note differs from the imported description.
    return icalproperty_isa(p) == ICAL_X_PROPERTY
           && qstricmp(icalproperty_get_x_name(p), "X-ALT-DESC") == 0 && originalNote != t.note;
}

// Adds to `e`, written from the task, what of the imported event's text the
// task does not hold: its other properties after the task's, and its alarms.
void keepFromOriginal(icalcomponent* e, const QByteArray& original, const TaskColumns& t)
{
    ical::Component o(icalcomponent_new_from_string(original.constData()));
    // Original text that does not parse, or is not an event, adds nothing.
    if (!o || icalcomponent_isa(o.get()) != ICAL_VEVENT_COMPONENT)
        return;
    const QString originalNote = ical::text(icalcomponent_get_description(o.get()));
    for (icalproperty* p = icalcomponent_get_first_property(o.get(), ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(o.get(), ICAL_ANY_PROPERTY)) {
        // Properties are cloned in the original's order and appended after those written from the
        // task.
        if (!heldByTask(p, originalNote, t))
            icalcomponent_add_property(e, icalproperty_new_clone(p));
    }
    // Subcomponents such as alarms are cloned whole.
    for (icalcomponent* c = icalcomponent_get_first_component(o.get(), ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(o.get(), ICAL_ANY_COMPONENT))
        icalcomponent_add_component(e, icalcomponent_new_clone(c));
}

// Writes one VEVENT per call into the calendar it was given, each with the shared DTSTAMP. m_timed
// and m_time belong to the task being written: write sets them before DTSTART, the rule and its
// corrections are built, so at() gives every date the same form.
class EventWriter
{
public:
    EventWriter(icalcomponent* calendar, const icaltimetype& stamp)
        : m_calendar(calendar), m_stamp(stamp)
    {
    }

    void write(const TaskColumns& t, const Recurrence& r, const QDate& first,
               const IcsOrigin* origin)
    {
        icalcomponent* e = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        // A UID of our own form came from another archive's export, where it
        // names another entry than here: this archive's UID for the task
        // avoids two events of one UID in a file.
        const bool foreign = origin && !origin->uid.isEmpty()
                             && !origin->uid.endsWith(QLatin1String(ical::UidDomain));
        const QString uid = foreign ? origin->uid : taskUid(t.codimp);
        icalcomponent_add_property(e, icalproperty_new_uid(uid.toUtf8().constData()));
        icalcomponent_add_property(e, icalproperty_new_dtstamp(m_stamp));
        icalcomponent_add_property(e, icalproperty_new_summary(t.id.toUtf8().constData()));
        if (!t.note.isEmpty())
            icalcomponent_add_property(e,
                                       icalproperty_new_description(t.note.toUtf8().constData()));

        const std::optional<QTime> from = storedTime(t.orario);
        const std::optional<QTime> to = storedTime(t.orario2);
        // Set before the first at() call. A task without a start time is written with all-day
        // dates even when it has an end.
        m_timed = from.has_value();
        m_time = from.value_or(QTime(0, 0));
        icalcomponent_add_property(e, icalproperty_new_dtstart(at(first)));
        if (from && to) {
            // An end before the start is on the next day.
            const QDate endDay = *to < *from ? first.addDays(1) : first;
            icalcomponent_add_property(e, icalproperty_new_dtend(dateTimeValue(endDay, *to)));
        } else if (to) {
            // An end with no start has no DTEND to carry it, so it goes in the program's own
            // property as HH:mm.
            addX(e, ical::EndOnlyProperty, to->toString(QStringLiteral("HH:mm")));
        }
        addRule(e, r, first);

        if (!t.allegato.isEmpty()) {
            if (isAddress(t.allegato)) {
                icalcomponent_add_property(e, icalproperty_new_url(t.allegato.toUtf8().constData()));
            } else {
                // An absolute path becomes a fully encoded file URL; a relative one is written as
                // it stands.
                const QString uri = QDir::isAbsolutePath(t.allegato)
                                        ? QUrl::fromLocalFile(t.allegato).toString(QUrl::FullyEncoded)
                                        : t.allegato;
                icalattach* a = icalattach_new_from_url(uri.toUtf8().constData());
                icalcomponent_add_property(e, icalproperty_new_attach(a));
                icalattach_unref(a);
            }
        }
        // The done date is written only when the flag is Y and a date is present.
        if (t.flagfatto == QLatin1String("Y") && t.fatto)
            addX(e, ical::DoneProperty, QString::fromLatin1(compactDate(*t.fatto)));
        if (t.anticipa == QLatin1String("Y"))
            addX(e, ical::RemindProperty, QStringLiteral("Y"));
        if (!t.ricerca.isEmpty())
            addX(e, ical::LinkProperty, t.ricerca);
        // The task's own date is written only when it differs from the first occurrence, which
        // DTSTART already holds.
        if (t.datefull && *t.datefull != first)
            addX(e, ical::DateProperty, QString::fromLatin1(compactDate(*t.datefull)));
        // Auto-delete is marked only on one-shot tasks ("O") with day code "X".
        if (t.flag == QLatin1String("O") && t.dayofweek == QLatin1String("X"))
            addX(e, ical::DeleteProperty, QStringLiteral("Y"));
        if (t.suspended())
            addX(e, ical::SuspendedProperty, QStringLiteral("Y"));
        // Last, so the imported properties come after everything written from the task.
        if (origin && !origin->original.isEmpty())
            keepFromOriginal(e, origin->original, t);
        // The calendar owns the event from here on and frees it along with itself.
        icalcomponent_add_component(m_calendar, e);
    }

private:
    icaltimetype at(const QDate& d) const
    {
        return m_timed ? dateTimeValue(d, m_time) : dateValue(d);
    }

    void addRule(icalcomponent* e, const Recurrence& r, const QDate& first)
    {
        if (r.pattern == P::Once)
            return;
        icalrecurrencetype rule = icalrecurrencetype_from_string(ruleText(r).constData());
        // A timed rule ends at 23:59:59 of the until day, so that day's occurrence still counts;
        // an untimed rule ends on the date itself.
        if (r.until)
            rule.until = m_timed ? dateTimeValue(*r.until, QTime(23, 59, 59)) : dateValue(*r.until);
        icalcomponent_add_property(e, icalproperty_new_rrule(rule));
        // Only an every-other-year rule needs corrections.
        if (r.pattern == P::Yearly && r.keptParity)
            addYearCorrections(e, r, first);
    }

    // Counting two years on from the first day is corrected near the turn of
    // the year, where the week-numbering year is not the calendar year.
    void addYearCorrections(icalcomponent* e, const Recurrence& r, const QDate& first)
    {
        const YearCorrections c = yearCorrections(r, first, ExceptionSpanEndYear);
        // Exclusions become EXDATE and additions RDATE, each in the form DTSTART has, through
        // at().
        for (const QDate& d : c.excluded)
            icalcomponent_add_property(e, icalproperty_new_exdate(at(d)));
        for (const QDate& d : c.added) {
            icaldatetimeperiodtype extra;
            extra.time = at(d);
            extra.period = icalperiodtype_null_period();
            icalcomponent_add_property(e, icalproperty_new_rdate(extra));
        }
    }

    icalcomponent* m_calendar;
    icaltimetype m_stamp;
    bool m_timed = false;
    QTime m_time;
};

} // namespace

namespace {

QString uidOf(const char* prefix, qint64 key)
{
    // taskUid(42) gives "task-42@corvandine-organizer".
    return QLatin1String(prefix) + QString::number(key) + QLatin1String(ical::UidDomain);
}

std::optional<qint64> keyOfUid(const char* prefixText, const QString& uid)
{
    const QLatin1String prefix(prefixText);
    const QLatin1String domain(ical::UidDomain);
    // The UID must carry both this prefix and this program's domain, so a to-do UID read as a task
    // UID gives nothing.
    if (!uid.startsWith(prefix) || !uid.endsWith(domain))
        return std::nullopt;
    bool ok = false;
    const qint64 key = uid.mid(prefix.size(), uid.size() - prefix.size() - domain.size())
                           .toLongLong(&ok);
    // The part between them must read as a whole number above zero: "task-0@..." or "task-x@..."
    // gives nothing.
    return ok && key > 0 ? std::optional<qint64>(key) : std::nullopt;
}

} // namespace

QString taskUid(qint64 codimp)
{
    return uidOf(ical::UidPrefix, codimp);
}

std::optional<qint64> keyOfTaskUid(const QString& uid)
{
    return keyOfUid(ical::UidPrefix, uid);
}

QString toDoUid(qint64 codtod)
{
    return uidOf(ical::ToDoUidPrefix, codtod);
}

std::optional<qint64> keyOfToDoUid(const QString& uid)
{
    return keyOfUid(ical::ToDoUidPrefix, uid);
}

QString noteUid(qint64 codnot)
{
    return uidOf(ical::NoteUidPrefix, codnot);
}

std::optional<qint64> keyOfNoteUid(const QString& uid)
{
    return keyOfUid(ical::NoteUidPrefix, uid);
}

IcsOrigins readIcsOrigins(store::Database& db)
{
    IcsOrigins out;
    // An archive without the UID table has no origins at all. The original texts are optional, and
    // a UID without one maps to an empty text.
    if (!db.tableExists(QString::fromLatin1(store::origins::EventUidTable)))
        return out;
    QHash<QString, QByteArray> texts;
    store::Query q(db);
    if (db.tableExists(QString::fromLatin1(store::origins::EventTextTable))) {
        q.setSql({QStringLiteral("SELECT uid, original FROM CRics81")});
        q.open();
        for (int r = 0; r < q.rows().rowCount(); ++r)
            texts.insert(q.rows().text(r, 0), q.rows().text(r, 1).toUtf8());
    }
    // Keys of tasks deleted since are never given again: only the tasks
    // that are there reach a UID.
    q.setSql({QStringLiteral("SELECT uid, codimp FROM CRics80"),
              QStringLiteral("WHERE codimp IN (SELECT codimp FROM CRarc66)"),
              QStringLiteral("ORDER BY codimp")});
    q.open();
    QSet<QString> given;
    for (int r = 0; r < q.rows().rowCount(); ++r) {
        const QString uid = q.rows().text(r, 0);
        // Rows are ordered by codimp, so a UID shared by several tasks goes only to the lowest
        // key; empty UIDs are skipped.
        if (uid.isEmpty() || given.contains(uid))
            continue;
        given.insert(uid);
        out.insert(q.rows().integer(r, 1), {uid, texts.value(uid)});
    }
    return out;
}

IcsExport exportTasks(const std::vector<TaskColumns>& tasks, const QLocale& locale,
                      const IcsExportOptions& options, const IcsOrigins& origins)
{
    // No to-dos or journal entries.
    return exportCalendar(tasks, {}, {}, locale, options, origins);
}

IcsExport exportCalendar(const std::vector<TaskColumns>& tasks, const std::vector<IcsToDo>& toDos,
                         const std::vector<IcsJournal>& journals, const QLocale& locale,
                         const IcsExportOptions& options, const IcsOrigins& origins)
{
    // The given stamp if it is valid, otherwise now, in UTC; every component written gets this one
    // DTSTAMP.
    const QDateTime moment =
        (options.stamp.isValid() ? options.stamp : QDateTime::currentDateTimeUtc()).toUTC();
    const icaltimetype stamp = icaltime_from_timet_with_zone(
        time_t(moment.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());

    ical::Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Corvandine Organizer//Tasks//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    IcsExport out;
    EventWriter writer(calendar.get(), stamp);
    for (const TaskColumns& t : tasks) {
        // Suspended tasks are left out unless the options include them, and they are counted
        // nowhere.
        if (t.suspended() && !options.includeSuspended)
            continue;
        const Recurrence r = recurrenceOf(t, locale);
        // A recurrence reaching before its start date is searched from 1 January of
        // EveryYearFloor. An invalid start date gives no first day.
        const QDate lowest = r.beforeFrom ? QDate(EveryYearFloor, 1, 1) : r.from;
        const std::optional<QDate> first =
            lowest.isValid() ? firstDayFrom(r, lowest) : std::nullopt;
        // A task with no day is named in fallsOnNoDay instead of being written, and is not counted
        // as an event.
        if (!first) {
            out.fallsOnNoDay << t.id;
            continue;
        }
        const auto origin = origins.constFind(t.codimp);
        writer.write(t, r, *first, origin != origins.cend() ? &*origin : nullptr);
        ++out.events;
    }
    for (const IcsToDo& toDo : toDos) {
        writeToDo(calendar.get(), toDo, stamp);
        ++out.toDos;
    }
    for (const IcsJournal& journal : journals) {
        writeJournal(calendar.get(), journal, stamp);
        ++out.journals;
    }
    // The library's buffer is copied and then freed.
    out.text = ical::takeText(icalcomponent_as_ical_string_r(calendar.get()));
    return out;
}

QString writeIcsFile(store::Database& db, const QString& path, const QLocale& locale,
                     const IcsExportOptions& options, IcsExport* written)
{
    IcsExport out = exportCalendar(readTaskColumns(db), archiveToDos(db), archiveJournals(db),
                                   locale, options, readIcsOrigins(db));
    // The whole archive is read first. The failure text is returned as writeWholeFile gives it,
    // and `written` is filled whether or not saving worked.
    const QString failure = shared::writeWholeFile(path, out.text);
    if (written)
        *written = std::move(out);
    return failure;
}

} // namespace calendar

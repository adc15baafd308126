#include "icalimport.h"

#include "icalcommon.h"
#include "icalexport.h"
#include "icaltodos.h"
#include "parity.h"
#include "taskrecord.h"
#include "tasktexts.h"

#include "platform/stderrcapture.h"
#include "store/database.h"
#include "store/importorigins.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>

#include <variant>

namespace calendar {
namespace {

using P = Recurrence::Pattern;

// A date and time of the file as the local wall clock reads it, with the date
// it has in its own zone (rules are expanded there).
struct Moment
{
    QDate date;
    std::optional<QTime> time; // none for a whole day
    QDate ownDate;
};

using MomentOrReason = std::variant<Moment, QString>;

// A zone the file names but does not define: an IANA name, whole or at the
// end of a vendor's name ("/mozilla.org/20050126_1/Europe/Rome",
// "/freeassociation.sourceforge.net/Tzfile/Europe/Berlin"), or a Windows
// name ("W. Europe Standard Time") through Qt's table of their IANA names.
std::optional<QTimeZone> zoneNamed(const QString& tzid)
{
    QByteArray id = tzid.trimmed().toUtf8();
    if (id.size() >= 2 && id.startsWith('"') && id.endsWith('"'))
        id = id.mid(1, id.size() - 2).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    const QList<QByteArray> parts = id.split('/');
    for (qsizetype from = 0; from < parts.size(); ++from) {
        const QByteArray tail = QList<QByteArray>(parts.mid(from)).join('/');
        if (!tail.isEmpty() && QTimeZone::isTimeZoneIdAvailable(tail))
            return QTimeZone(tail);
    }
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana))
        return QTimeZone(iana);
    return std::nullopt;
}

// The time `tt` of the file, in the zone `prop` names, on the local clock.
MomentOrReason momentAt(const icaltimetype& tt, icalproperty* prop, const QTimeZone& local)
{
    if (icaltime_is_null_time(tt))
        return QStringLiteral("has a date that cannot be read");
    Moment m;
    m.ownDate = QDate(tt.year, tt.month, tt.day);
    if (!m.ownDate.isValid())
        return QStringLiteral("has a date that cannot be read");
    if (tt.is_date) {
        m.date = m.ownDate;
        return m;
    }
    if (tt.zone) {
        const time_t seconds = icaltime_as_timet_with_zone(tt, tt.zone);
        const QDateTime there = QDateTime::fromSecsSinceEpoch(qint64(seconds), local);
        m.date = there.date();
        m.time = there.time();
        return m;
    }
    if (icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER)) {
        // The file's own definition (and the library's zones) came first.
        const QString tzid = ical::text(icalproperty_get_parameter_as_string(prop, "TZID"));
        const std::optional<QTimeZone> zone = zoneNamed(tzid);
        if (!zone)
            return QStringLiteral("names a time zone that is not known (") + tzid
                   + QStringLiteral(")");
        const QDateTime there =
            QDateTime(m.ownDate, QTime(tt.hour, tt.minute, tt.second), *zone).toTimeZone(local);
        m.date = there.date();
        m.time = there.time();
        return m;
    }
    m.date = m.ownDate;
    m.time = QTime(tt.hour, tt.minute, tt.second);
    return m;
}

MomentOrReason momentOf(icalproperty* prop, icalcomponent* root, const QTimeZone& local)
{
    return momentAt(icalproperty_get_datetime_with_component(prop, root), prop, local);
}

QList<int> listed(const short* values, int size)
{
    QList<int> out;
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        out << values[i];
    return out;
}

QList<int> everyOther(int first, int last)
{
    QList<int> out;
    for (int n = first; n <= last; n += 2)
        out << n;
    return out;
}

// 1 when `values` are the odd numbers up to `last`, 0 when the even ones.
std::optional<int> paritySet(QList<int> values, int last)
{
    std::sort(values.begin(), values.end());
    if (values == everyOther(1, last))
        return 1;
    if (values == everyOther(2, last))
        return 0;
    return std::nullopt;
}

int parityOf(int n)
{
    return n % 2 != 0 ? 1 : 0;
}

QString markerOf(std::optional<int> kept)
{
    if (!kept)
        return QString();
    return *kept == 1 ? OddPeriodsMarker : EvenPeriodsMarker;
}

std::optional<QString> textOfX(icalcomponent* e, const char* name)
{
    for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(e, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), name) != 0)
            continue;
        // Ours are written as text, with commas and line breaks escaped.
        const icalvalue* v = icalproperty_get_value(p);
        if (v && icalvalue_isa(v) == ICAL_TEXT_VALUE)
            return ical::text(icalvalue_get_text(v));
        return ical::text(icalproperty_get_x(p));
    }
    return std::nullopt;
}

std::optional<QDate> dateOfX(icalcomponent* e, const char* name)
{
    const QDate d = QDate::fromString(textOfX(e, name).value_or(QString()),
                                      QStringLiteral("yyyyMMdd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString attachmentOf(icalcomponent* e)
{
    if (icalproperty* url = icalcomponent_get_first_property(e, ICAL_URL_PROPERTY))
        return ical::text(icalproperty_get_url(url));
    for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_ATTACH_PROPERTY); p;
         p = icalcomponent_get_next_property(e, ICAL_ATTACH_PROPERTY)) {
        icalattach* a = icalproperty_get_attach(p);
        if (!a || !icalattach_get_is_url(a))
            continue; // a file carried inline has no place to be kept
        const QString uri = ical::text(icalattach_get_url(a));
        const QUrl url(uri);
        return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : uri;
    }
    return QString();
}

// One event as a task, or the reason it cannot be one.
class EventReader
{
public:
    EventReader(icalcomponent* root, const QLocale& locale, const QDate& today,
                const QTimeZone& local)
        : m_root(root), m_locale(locale), m_today(today), m_local(local)
    {
    }

    std::variant<TaskColumns, QString> read(icalcomponent* e)
    {
        if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
            return QStringLiteral("changes one day of a repeated event");
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED)
            return QStringLiteral("is cancelled");
        icalproperty* startProp = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        if (!startProp)
            return QStringLiteral("has no start");
        const MomentOrReason startOr = momentOf(startProp, m_root, m_local);
        if (const QString* reason = std::get_if<QString>(&startOr))
            return *reason;
        const Moment start = std::get<Moment>(startOr);

        TaskColumns t;
        t.id = ical::text(icalcomponent_get_summary(e));
        t.note = ical::text(icalcomponent_get_description(e));
        t.allegato = attachmentOf(e);
        t.ricerca = textOfX(e, ical::LinkProperty).value_or(QString());
        t.anticipa = textOfX(e, ical::RemindProperty) == QLatin1String("Y") ? Yes : No;
        t.sospeso = textOfX(e, ical::SuspendedProperty) == QLatin1String("Y") ? Yes : No;
        const std::optional<QDate> done = dateOfX(e, ical::DoneProperty);
        t.fatto = done.value_or(neverDoneDate(m_today));
        t.flagfatto = done ? Yes : No;
        t.orario = start.time ? timeText(m_locale, *start.time) : emptyTimeText(m_locale);
        t.orario2 = emptyTimeText(m_locale);

        // The end: a time of day, and for a single event the last day it covers.
        QDate lastDay = start.date;
        if (icalproperty* endProp = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY)) {
            const MomentOrReason endOr = momentOf(endProp, m_root, m_local);
            if (const QString* reason = std::get_if<QString>(&endOr))
                return *reason;
            const Moment end = std::get<Moment>(endOr);
            if (start.time && end.time) {
                t.orario2 = timeText(m_locale, *end.time);
                // Up to a day later it is the end of this day's event.
                const QDateTime from(start.date, *start.time), to(end.date, *end.time);
                if (from.secsTo(to) > 86400)
                    lastDay = end.date;
            } else if (!start.time) {
                lastDay = std::max(start.date, end.date.addDays(-1));
            }
        } else if (icalproperty* length =
                       icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY)) {
            // A length instead of an end: the end time, or the days it covers.
            const icaldurationtype d = icalproperty_get_duration(length);
            const qint64 seconds = qint64(icaldurationtype_as_int(d));
            if (d.is_neg || seconds < 0)
                return QStringLiteral("has a length that cannot be read");
            if (start.time) {
                const QDateTime from(start.date, *start.time);
                const QDateTime to = from.addSecs(seconds);
                if (seconds > 0)
                    t.orario2 = timeText(m_locale, to.time());
                if (seconds > 86400)
                    lastDay = to.date();
            } else {
                lastDay = start.date.addDays(std::max<qint64>(0, seconds / 86400 - 1));
            }
        } else if (const auto endOnly = textOfX(e, ical::EndOnlyProperty)) {
            const QTime to = QTime::fromString(*endOnly, QStringLiteral("HH:mm"));
            if (to.isValid())
                t.orario2 = timeText(m_locale, to);
        }

        const int rules = icalcomponent_count_properties(e, ICAL_RRULE_PROPERTY);
        if (rules > 1)
            return QStringLiteral("repeats by several rules");
        if (icalcomponent_get_first_property(e, ICAL_EXRULE_PROPERTY))
            return QStringLiteral("leaves days out by a rule (EXRULE)");
        const bool deleteAfter = textOfX(e, ical::DeleteProperty) == QLatin1String("Y");
        if (rules == 0) {
            if (hasExceptions(e))
                return QStringLiteral("has extra or excluded days (RDATE, EXDATE)");
            t.flag = kind::OneShot;
            t.dayofweek = deleteAfter ? DeleteAfterCode : QString();
            t.datefull = start.date;
            t.flagscad = lastDay > start.date ? Yes : No;
            t.scadenza = lastDay;
            return t;
        }
        icalrecurrencetype rule =
            icalproperty_get_rrule(icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY));
        // A number of repetitions ends on the day of the last one.
        m_countLast.reset();
        if (rule.count > 0) {
            const icaltimetype first = icalproperty_get_datetime_with_component(startProp, m_root);
            icaltimetype last = icaltime_null_time();
            if (icalrecur_iterator* it = icalrecur_iterator_new(rule, first)) {
                int n = 0;
                for (icaltimetype next = icalrecur_iterator_next(it);
                     !icaltime_is_null_time(next) && n < rule.count;
                     next = icalrecur_iterator_next(it), ++n)
                    last = next;
                icalrecur_iterator_free(it);
            }
            if (icaltime_is_null_time(last))
                return QStringLiteral("ends after a number of repetitions (COUNT) that cannot "
                                      "be counted");
            last.zone = first.zone;
            last.is_date = first.is_date;
            const MomentOrReason lastOr = momentAt(last, startProp, m_local);
            if (const QString* reason = std::get_if<QString>(&lastOr))
                return *reason;
            m_countLast = std::get<Moment>(lastOr).date;
            rule.count = 0;
        }
        if (const QString reason = ruleInto(rule, start, e, t); !reason.isEmpty())
            return reason;
        if (t.flag == kind::OneShot && deleteAfter && t.dayofweek != TormentCode)
            t.dayofweek = DeleteAfterCode;
        return t;
    }

private:
    bool hasExceptions(icalcomponent* e) const
    {
        return icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY)
               || icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY);
    }

    // The days of the rule as a task of one of the kinds; the reason when
    // they cannot be.
    QString ruleInto(const icalrecurrencetype& rule, const Moment& start, icalcomponent* e,
                     TaskColumns& t)
    {
        if (!listed(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).isEmpty())
            return QStringLiteral("picks days by their place in a set (BYSETPOS)");
        if (!listed(rule.by_hour, ICAL_BY_HOUR_SIZE).isEmpty()
            || !listed(rule.by_minute, ICAL_BY_MINUTE_SIZE).isEmpty()
            || !listed(rule.by_second, ICAL_BY_SECOND_SIZE).isEmpty())
            return QStringLiteral("repeats within the day");
        if (!listed(rule.by_year_day, ICAL_BY_YEARDAY_SIZE).isEmpty())
            return QStringLiteral("names days of the year (BYYEARDAY)");
        const QList<int> byDay = listed(rule.by_day, ICAL_BY_DAY_SIZE);
        if (byDay.size() > 1)
            return QStringLiteral("repeats on several weekdays in a way no task keeps");
        std::optional<int> weekday; // 1 = Monday
        if (!byDay.isEmpty()) {
            if (icalrecurrencetype_day_position(short(byDay.front())) != 0)
                return QStringLiteral("names a weekday by its place in the month or year");
            const int d = int(icalrecurrencetype_day_day_of_week(short(byDay.front())));
            weekday = d == 1 ? 7 : d - 1; // the library counts from Sunday
        }
        const QList<int> byMonthDay = listed(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
        const QList<int> byMonth = listed(rule.by_month, ICAL_BY_MONTH_SIZE);
        const QList<int> byWeekNo = listed(rule.by_week_no, ICAL_BY_WEEKNO_SIZE);
        if (byMonthDay.size() > 1)
            return QStringLiteral("repeats on several days of the month");
        if (!byMonthDay.isEmpty() && byMonthDay.front() < 1)
            return QStringLiteral("counts days from the end of the month");
        const int interval = std::max<int>(1, rule.interval);
        const bool shifted = start.date != start.ownDate;
        const QString shiftReason =
            QStringLiteral("falls on another day here than in its own time zone");
        const bool byDayIsStart = !weekday || *weekday == start.ownDate.dayOfWeek();
        const bool monthDayIsStart = byMonthDay.isEmpty() || byMonthDay.front() == start.ownDate.day();

        Recurrence wanted;
        switch (rule.freq) {
        case ICAL_DAILY_RECURRENCE:
            if (interval != 1 || weekday || !byMonthDay.isEmpty() || !byMonth.isEmpty()
                || !byWeekNo.isEmpty())
                return QStringLiteral("repeats daily with steps or conditions");
            wanted.pattern =
                icaltime_is_null_time(rule.until) && !m_countLast ? P::EveryDay : P::Period;
            break;
        case ICAL_WEEKLY_RECURRENCE:
            if (interval > 2 || !byMonthDay.isEmpty() || !byMonth.isEmpty() || !byWeekNo.isEmpty())
                return QStringLiteral("repeats weekly with steps or conditions");
            if (!byDayIsStart)
                return QStringLiteral("starts on a day its rule does not give");
            wanted.pattern = P::Weekly;
            // Every other week here follows the week number; checked below
            // against the days of the rule.
            if (interval == 2)
                wanted.keptParity = parityOf(weekPeriod(start.date));
            break;
        case ICAL_MONTHLY_RECURRENCE:
            // Twelve months a year: counting two months on keeps one parity.
            if (interval > 2 || weekday || !byMonth.isEmpty() || !byWeekNo.isEmpty())
                return QStringLiteral("repeats monthly with steps or conditions");
            if (!monthDayIsStart)
                return QStringLiteral("starts on a day its rule does not give");
            if (shifted)
                return shiftReason;
            wanted.pattern = P::Monthly;
            if (interval == 2)
                wanted.keptParity = parityOf(start.date.month());
            break;
        case ICAL_YEARLY_RECURRENCE:
            if (!byWeekNo.isEmpty()) {
                const std::optional<int> kept = paritySet(byWeekNo, 53);
                if (!kept || interval != 1 || !weekday || !byMonth.isEmpty()
                    || !byMonthDay.isEmpty() || rule.week_start != ICAL_MONDAY_WEEKDAY)
                    return QStringLiteral("names weeks of the year in a way no task keeps");
                if (!byDayIsStart)
                    return QStringLiteral("starts on a day its rule does not give");
                if (shifted)
                    return shiftReason;
                wanted.pattern = P::Weekly;
                wanted.keptParity = kept;
            } else if (byMonth.size() > 1) {
                const std::optional<int> kept = paritySet(byMonth, 12);
                if (!kept || interval != 1 || weekday || byMonthDay.size() != 1)
                    return QStringLiteral("repeats in several months in a way no task keeps");
                if (!monthDayIsStart)
                    return QStringLiteral("starts on a day its rule does not give");
                if (shifted)
                    return shiftReason;
                wanted.pattern = P::Monthly;
                wanted.keptParity = kept;
            } else {
                if (interval > 2 || weekday)
                    return QStringLiteral("repeats yearly with steps or conditions");
                if (!monthDayIsStart
                    || (!byMonth.isEmpty() && byMonth.front() != start.ownDate.month()))
                    return QStringLiteral("starts on a day its rule does not give");
                if (shifted)
                    return shiftReason;
                wanted.pattern = P::Yearly;
                if (interval == 2)
                    wanted.keptParity = parityOf(yearPeriod(start.date));
            }
            break;
        default:
            return QStringLiteral("repeats within the day");
        }

        // The last day: UNTIL read in the start's terms.
        std::optional<QDate> until = m_countLast;
        if (!until && !icaltime_is_null_time(rule.until)) {
            icaltimetype u = rule.until;
            QDate last(u.year, u.month, u.day);
            if (!u.is_date && start.time) {
                // An end without a zone is on the start's own clock.
                icalproperty* startProp =
                    icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
                if (!u.zone)
                    u.zone = icalproperty_get_datetime_with_component(startProp, m_root).zone;
                const MomentOrReason endOr = momentAt(u, startProp, m_local);
                const Moment* end = std::get_if<Moment>(&endOr);
                if (!end)
                    return QStringLiteral("has an end that cannot be read");
                last = end->date;
                if (end->time && *end->time < *start.time)
                    last = last.addDays(-1);
            }
            if (!last.isValid())
                return QStringLiteral("has an end that cannot be read");
            until = last;
        }

        // Counted from its first week, every other week is the week number's
        // every other week until a year of 53 weeks turns it: the whole
        // series must lie before that.
        if (rule.freq == ICAL_WEEKLY_RECURRENCE && interval == 2) {
            const QString turned = QStringLiteral(
                "repeats every other week counted from its first week (here every other week "
                "follows the week number)");
            if (!until)
                return turned;
            int step = 0;
            for (QDate d = start.date; d <= *until; d = d.addDays(7), ++step) {
                if ((parityOf(weekPeriod(d)) == *wanted.keptParity) != (step % 2 == 0))
                    return turned + QStringLiteral(", and a year of 53 weeks turns it");
            }
        }

        // Every other year here follows the week-numbering year, which for
        // the first and last three days of a year is not always the calendar
        // year. Counted from its first year, a rule keeps the same years only
        // when none of its dates changes sides, up to its end or as far as
        // the program's own exports correct it; the corrections an own
        // export writes are checked with the exceptions below.
        if (rule.freq == ICAL_YEARLY_RECURRENCE && interval == 2 && wanted.pattern == P::Yearly
            && !hasExceptions(e)) {
            const int lastYear = until ? until->year() : ExceptionSpanEndYear;
            for (int year = start.date.year(); year <= lastYear; ++year) {
                const QDate d(year, start.date.month(), start.date.day());
                if (!d.isValid() || (until && d > *until))
                    continue;
                const bool counted = (year - start.date.year()) % 2 == 0;
                if ((parityOf(yearPeriod(d)) == *wanted.keptParity) != counted)
                    return QStringLiteral("repeats every other year counted from its first year "
                                          "(here every other year follows the week-numbering "
                                          "year, which turns it in %1)")
                        .arg(year);
            }
        }

        if (wanted.pattern == P::Period || wanted.pattern == P::EveryDay) {
            if (hasExceptions(e))
                return QStringLiteral("has extra or excluded days (RDATE, EXDATE)");
            t.flag = kind::OneShot;
            t.datefull = start.date;
            if (wanted.pattern == P::EveryDay) {
                t.dayofweek = TormentCode;
                t.flagscad = No;
                t.scadenza = start.date;
            } else {
                t.dayofweek = QString();
                t.flagscad = until && *until > start.date ? Yes : No;
                t.scadenza = std::max(start.date, until.value_or(start.date));
            }
            return QString();
        }

        const QDate first = start.date;
        const std::optional<QDate> ownDate = dateOfX(e, ical::DateProperty);
        t.flagscad = until ? Yes : No;
        if (wanted.pattern == P::Weekly) {
            t.flag = kind::Weekly;
            t.dayofweek = weekdayName(m_locale, first);
            t.dayofmonth = markerOf(wanted.keptParity);
        } else if (wanted.pattern == P::Monthly) {
            t.flag = kind::Monthly;
            t.dayofmonth = dayOfMonthText(first);
            t.dayofweek = markerOf(wanted.keptParity);
        } else {
            t.flag = kind::Yearly;
            t.data = monthDayText(m_locale, first);
            t.dayofweek = markerOf(wanted.keptParity);
        }
        // The task's own date may lie before its first day; a yearly task
        // whose own date lies after its first day counts no years.
        const auto startsOn = [&](const QDate& own, bool countYears) {
            TaskColumns c = t;
            c.datefull = own;
            c.scadenza = until.value_or(own);
            if (c.flag == kind::Yearly)
                c.dayofmonth = countYears ? CountYearsCode : EveryYearCode;
            const Recurrence r = recurrenceOf(c, m_locale);
            const QDate lowest = r.beforeFrom ? QDate(EveryYearFloor, 1, 1) : own;
            if (firstDayFrom(r, std::min(lowest, first)) != first)
                return false;
            t = c;
            return true;
        };
        const bool fits = (ownDate && t.flag == kind::Yearly && *ownDate > first
                           && startsOn(*ownDate, false))
                          || (ownDate && *ownDate <= first && startsOn(*ownDate, true))
                          || startsOn(first, true);
        if (!fits)
            return QStringLiteral("starts on a day its rule does not give");

        // Exceptions are only those that make every other year follow the
        // week-numbering year, exactly as this program would write them.
        if (hasExceptions(e)) {
            const Recurrence r = recurrenceOf(t, m_locale);
            const YearCorrections expected = yearCorrections(r, first, ExceptionSpanEndYear);
            if (expected.excluded.isEmpty() && expected.added.isEmpty())
                return QStringLiteral("has extra or excluded days (RDATE, EXDATE)");
            QList<QDate> excluded, added;
            for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
                const MomentOrReason m = momentOf(p, m_root, m_local);
                if (const Moment* d = std::get_if<Moment>(&m))
                    excluded << d->date;
            }
            for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY)) {
                const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
                added << QDate(v.time.year, v.time.month, v.time.day);
            }
            std::sort(excluded.begin(), excluded.end());
            std::sort(added.begin(), added.end());
            if (excluded != expected.excluded || added != expected.added)
                return QStringLiteral("has extra or excluded days (RDATE, EXDATE)");
        }
        return QString();
    }

    icalcomponent* m_root;
    std::optional<QDate> m_countLast; // the last day of a rule with COUNT
    QLocale m_locale;
    QDate m_today;
    QTimeZone m_local;
};

// The properties that decide an event's days and times: when one of them
// cannot be read, the event is not imported rather than imported wrong.
bool decidesDays(const QString& property)
{
    static const QStringList names = {
        QStringLiteral("DTSTART"), QStringLiteral("DTEND"),  QStringLiteral("DURATION"),
        QStringLiteral("RRULE"),   QStringLiteral("RDATE"),  QStringLiteral("EXDATE"),
        QStringLiteral("EXRULE"),  QStringLiteral("RECURRENCE-ID")};
    return names.contains(property);
}

// The property a message of the parser is about ("No value for LOCATION
// property", "Invalid VALUE type for property DTEND: VALUE=TIME").
QString propertyNamed(const QString& message)
{
    static const QRegularExpression named(
        QStringLiteral("(?:for|in) ([A-Za-z0-9-]+) property|for property ([A-Za-z0-9-]+)"));
    const QRegularExpressionMatch m = named.match(message);
    if (!m.hasMatch())
        return QString();
    return (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toUpper();
}

// The parser's message without its note that it removed the line; the value
// it could not read goes in brackets.
QString droppedText(const QString& message)
{
    static const QString removing = QStringLiteral(". Removing entire property:");
    const qsizetype at = message.indexOf(removing);
    if (at < 0)
        return message.trimmed();
    const QString value = message.mid(at + removing.size()).trimmed();
    return message.left(at) + (value.isEmpty() ? QString() : QStringLiteral(" (") + value + u')');
}

QString whereOf(icalcomponent* c, const QString& outer)
{
    const QString summary = ical::text(icalcomponent_get_summary(c));
    const QString named = summary.isEmpty() ? QString() : QStringLiteral(" \"") + summary + u'"';
    switch (icalcomponent_isa(c)) {
    case ICAL_VCALENDAR_COMPONENT:
        return QStringLiteral("the calendar");
    case ICAL_VEVENT_COMPONENT:
        return QStringLiteral("event") + named;
    case ICAL_VTODO_COMPONENT:
        return QStringLiteral("to-do") + named;
    case ICAL_VJOURNAL_COMPONENT:
        return QStringLiteral("journal entry") + named;
    case ICAL_VTIMEZONE_COMPONENT: {
        icalproperty* id = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY);
        return QStringLiteral("time zone \"") + ical::text(id ? icalproperty_get_tzid(id) : nullptr)
               + u'"';
    }
    case ICAL_VALARM_COMPONENT:
        return QStringLiteral("an alarm of ") + outer;
    default:
        return outer;
    }
}

// Takes the parser's error marks out of `c` and its parts: each is a line
// left out, named in `dropped`. A property whose parameter value was not
// known is left out too (the parser would keep it read as something else).
// The properties deciding days that could not be read are noted for the
// event (or time zone) they belong to in `damaged`.
void sweepErrors(icalcomponent* c, icalcomponent* owner, const QString& outer,
                 QList<IcsDropped>& dropped, QHash<icalcomponent*, QStringList>& damaged)
{
    const QString where = whereOf(c, outer);
    std::vector<icalproperty*> properties, gone;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
        properties.push_back(p);
    icalproperty* previous = nullptr;
    for (icalproperty* p : properties) {
        if (icalproperty_isa(p) != ICAL_XLICERROR_PROPERTY) {
            previous = p;
            continue;
        }
        gone.push_back(p);
        const QString message = ical::text(icalproperty_get_xlicerror(p));
        const QString property = propertyNamed(message);
        icalparameter* type = icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
        const bool badParameter = type
                                  && icalparameter_get_xlicerrortype(type)
                                         == ICAL_XLICERRORTYPE_PARAMETERVALUEPARSEERROR;
        if (badParameter && previous
            && property == ical::text(icalproperty_get_property_name(previous)).toUpper()) {
            gone.push_back(previous);
            previous = nullptr;
        }
        dropped.append({where, droppedText(message)});
        const bool empty = message.startsWith(QLatin1String("No value"));
        if (icalcomponent_isa(owner) == ICAL_VTIMEZONE_COMPONENT
            || (!empty && decidesDays(property)))
            damaged[owner] << property;
    }
    for (icalproperty* p : gone) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
    std::vector<icalcomponent*> parts;
    for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        parts.push_back(inner);
    for (icalcomponent* inner : parts) {
        const icalcomponent_kind kind = icalcomponent_isa(inner);
        const bool own = kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT
                         || kind == ICAL_VJOURNAL_COMPONENT || kind == ICAL_VTIMEZONE_COMPONENT;
        sweepErrors(inner, own ? inner : owner, where, dropped, damaged);
    }
}

// The library's own warnings without the source file and line it prefixes
// them with, each told once with how often it came.
QStringList libraryWarnings(const QStringList& lines)
{
    QStringList order;
    QHash<QString, int> times;
    for (const QString& line : lines) {
        QString text = line;
        // "./src/libical/icalparser.c:786: Encountered END before BEGIN"
        const qsizetype source = text.indexOf(QLatin1String(".c:"));
        if (source >= 0) {
            const qsizetype colon = text.indexOf(QLatin1String(": "), source + 3);
            if (colon >= 0)
                text = text.mid(colon + 2).trimmed();
        }
        if (!times.contains(text))
            order << text;
        ++times[text];
    }
    QStringList out;
    for (const QString& text : std::as_const(order))
        out << (times.value(text) > 1 ? text + QStringLiteral(" (%1 times)").arg(times.value(text))
                                      : text);
    return out;
}

QString summaryOf(icalcomponent* c)
{
    const QString s = ical::text(icalcomponent_get_summary(c));
    return s.isEmpty() ? QStringLiteral("(no summary)") : s;
}

// The most single days a finite rule no task kind holds is imported as.
constexpr int MaxSingleDays = 60;

// Moves an event's start and end by whole days (and seconds), as their own
// clocks read them.
void shiftDays(icalcomponent* e, int days, int seconds = 0)
{
    for (const icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DTEND_PROPERTY}) {
        icalproperty* p = icalcomponent_get_first_property(e, kind);
        if (!p)
            continue;
        icaltimetype tt = kind == ICAL_DTSTART_PROPERTY ? icalproperty_get_dtstart(p)
                                                        : icalproperty_get_dtend(p);
        icaltime_adjust(&tt, days, 0, 0, tt.is_date ? 0 : seconds);
        if (kind == ICAL_DTSTART_PROPERTY)
            icalproperty_set_dtstart(p, tt);
        else
            icalproperty_set_dtend(p, tt);
    }
}

void removeAll(icalcomponent* e, icalproperty_kind kind)
{
    while (icalproperty* p = icalcomponent_get_first_property(e, kind)) {
        icalcomponent_remove_property(e, p);
        icalproperty_free(p);
    }
}

// A copy of event `e` on one day of its own: without its rule (unless
// `keepRule`), the days it leaves out or adds, and the day it changes.
ical::Component withoutDays(icalcomponent* e, bool keepRule = false)
{
    ical::Component copy(icalcomponent_new_clone(e));
    for (const icalproperty_kind kind : {ICAL_RECURRENCEID_PROPERTY, ICAL_RDATE_PROPERTY,
                                         ICAL_EXDATE_PROPERTY, ICAL_EXRULE_PROPERTY})
        removeAll(copy.get(), kind);
    if (!keepRule)
        removeAll(copy.get(), ICAL_RRULE_PROPERTY);
    return copy;
}

// A copy of event `e` starting at `at`, a time on its start's own clock, its
// end moved alike (see withoutDays).
ical::Component movedCopy(icalcomponent* e, const icaltimetype& at, bool keepRule)
{
    ical::Component copy = withoutDays(e, keepRule);
    const icaltimetype from = icalproperty_get_dtstart(
        icalcomponent_get_first_property(copy.get(), ICAL_DTSTART_PROPERTY));
    const QDate fromDay(from.year, from.month, from.day), toDay(at.year, at.month, at.day);
    const int seconds = from.is_date ? 0
                                     : QTime(from.hour, from.minute, from.second)
                                           .secsTo(QTime(at.hour, at.minute, at.second));
    shiftDays(copy.get(), int(fromDay.daysTo(toDay)), seconds);
    return copy;
}

bool sameClock(const icaltimetype& a, const icaltimetype& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.is_date == b.is_date
           && (a.is_date || (a.hour == b.hour && a.minute == b.minute && a.second == b.second));
}

struct RecurFree
{
    void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};
using RecurIterator = std::unique_ptr<icalrecur_iterator, RecurFree>;

// The days of `rule` from `first`, the start of its event. The library
// compares an UNTIL in UTC with a start in no zone it knows (a floating
// time, or a zone it has no definition of) as if that start were in UTC
// too: such an UNTIL is first put on the start's own clock, as the reader
// takes it.
RecurIterator followRule(icalrecurrencetype rule, const icaltimetype& first,
                         icalproperty* startProp, const QTimeZone& local)
{
    const icaltimetype u = rule.until;
    if (!icaltime_is_null_time(u) && !u.is_date && !first.is_date && !first.zone
        && icaltime_is_utc(u)) {
        std::optional<QTimeZone> zone = local;
        if (icalproperty_get_first_parameter(startProp, ICAL_TZID_PARAMETER))
            zone = zoneNamed(ical::text(icalproperty_get_parameter_as_string(startProp, "TZID")));
        if (zone) {
            const QDateTime there = QDateTime::fromSecsSinceEpoch(
                qint64(icaltime_as_timet_with_zone(u, icaltimezone_get_utc_timezone())), *zone);
            icaltimetype own = icaltime_null_time();
            own.year = there.date().year();
            own.month = there.date().month();
            own.day = there.date().day();
            own.hour = there.time().hour();
            own.minute = there.time().minute();
            own.second = there.time().second();
            rule.until = own;
        }
    }
    return RecurIterator(icalrecur_iterator_new(rule, first));
}

// The next day of the rule, in the terms of its start; null after the last.
icaltimetype nextDay(icalrecur_iterator* it, const icaltimetype& first)
{
    icaltimetype next = icalrecur_iterator_next(it);
    if (!icaltime_is_null_time(next)) {
        next.zone = first.zone;
        next.is_date = first.is_date;
    }
    return next;
}

// A finite rule that names weekdays by their place ("the second Tuesday",
// "the last work day") as its single days, each an event of its own; none
// when the event is no such rule or has too many days, the reason when its
// days cannot be counted.
std::vector<ical::Component> singleDays(icalcomponent* e, icalcomponent* calendar,
                                        const QTimeZone& local)
{
    std::vector<ical::Component> parts;
    icalproperty* ruleProp = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
    icalproperty* startProp = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
    if (!ruleProp || !startProp || icalcomponent_count_properties(e, ICAL_RRULE_PROPERTY) > 1
        || icalcomponent_get_first_property(e, ICAL_EXRULE_PROPERTY)
        || icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY)
        || icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY))
        return parts;
    const icalrecurrencetype rule = icalproperty_get_rrule(ruleProp);
    bool placed = !listed(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).isEmpty();
    for (const int d : listed(rule.by_day, ICAL_BY_DAY_SIZE))
        placed = placed || icalrecurrencetype_day_position(short(d)) != 0;
    if (!placed || (rule.count <= 0 && icaltime_is_null_time(rule.until))
        || (rule.freq != ICAL_MONTHLY_RECURRENCE && rule.freq != ICAL_YEARLY_RECURRENCE))
        return parts;
    const icaltimetype first = icalproperty_get_datetime_with_component(startProp, calendar);
    if (icaltime_is_null_time(first))
        return parts;
    std::vector<icaltimetype> days;
    if (const RecurIterator it = followRule(rule, first, startProp, local)) {
        for (icaltimetype next = nextDay(it.get(), first);
             !icaltime_is_null_time(next) && int(days.size()) <= MaxSingleDays;
             next = nextDay(it.get(), first))
            days.push_back(next);
    }
    if (days.empty() || int(days.size()) > MaxSingleDays)
        return parts;
    for (const icaltimetype& day : days) {
        ical::Component part(icalcomponent_new_clone(e));
        icalcomponent_remove_property(part.get(),
                                      icalcomponent_get_first_property(part.get(), ICAL_RRULE_PROPERTY));
        // The start's time of day, moved to this day.
        const QDate from(first.year, first.month, first.day), to(day.year, day.month, day.day);
        shiftDays(part.get(), int(from.daysTo(to)));
        parts.push_back(std::move(part));
    }
    return parts;
}

// A weekly rule on several weekdays as one event per weekday, each weekly on
// its day from the first of its days on; none when the event is not such a
// rule, the reason when its days cannot be split exactly.
std::variant<std::vector<ical::Component>, QString> splitWeekdays(icalcomponent* e,
                                                                  icalcomponent* calendar,
                                                                  const QTimeZone& local)
{
    std::vector<ical::Component> parts;
    icalproperty* ruleProp = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
    icalproperty* startProp = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
    if (!ruleProp || !startProp || icalcomponent_count_properties(e, ICAL_RRULE_PROPERTY) > 1)
        return parts;
    icalrecurrencetype rule = icalproperty_get_rrule(ruleProp);
    const QList<int> byDay = listed(rule.by_day, ICAL_BY_DAY_SIZE);
    if (rule.freq != ICAL_WEEKLY_RECURRENCE || byDay.size() < 2 || rule.interval > 1)
        return parts;
    for (const int d : byDay) {
        if (icalrecurrencetype_day_position(short(d)) != 0)
            return parts; // the reader names it
    }
    const icaltimetype first = icalproperty_get_datetime_with_component(startProp, calendar);
    if (icaltime_is_null_time(first))
        return parts;
    const QDate firstDay(first.year, first.month, first.day);
    const auto weekdayOf = [](int d) { // 1 = Monday
        const int w = int(icalrecurrencetype_day_day_of_week(short(d)));
        return w == 1 ? 7 : w - 1;
    };
    bool startsOnOne = false;
    for (const int d : byDay)
        startsOnOne = startsOnOne || weekdayOf(d) == firstDay.dayOfWeek();
    if (!startsOnOne)
        return QStringLiteral("starts on a day its rule does not give");
    if (rule.count > 0) {
        // The count runs over all the weekdays: it ends on the day of the
        // last repetition, the same for each of them.
        if (!first.zone && icalproperty_get_first_parameter(startProp, ICAL_TZID_PARAMETER))
            return QStringLiteral("repeats on several weekdays with a number of repetitions "
                                  "in a zone the file does not define");
        icaltimetype last = icaltime_null_time();
        if (icalrecur_iterator* it = icalrecur_iterator_new(rule, first)) {
            int n = 0;
            for (icaltimetype next = icalrecur_iterator_next(it);
                 !icaltime_is_null_time(next) && n < rule.count;
                 next = icalrecur_iterator_next(it), ++n)
                last = next;
            icalrecur_iterator_free(it);
        }
        if (icaltime_is_null_time(last))
            return QStringLiteral("ends after a number of repetitions (COUNT) that cannot be "
                                  "counted");
        last.zone = first.zone;
        last.is_date = first.is_date;
        rule.count = 0;
        rule.until = last;
    }
    // A short rule gives some of its weekdays once (a single day) or not at
    // all (no task): how often each comes, counted up to twice.
    QHash<int, int> times;
    const bool ends = !icaltime_is_null_time(rule.until);
    if (ends) {
        if (const RecurIterator it = followRule(rule, first, startProp, local)) {
            int seen = 0;
            for (icaltimetype next = nextDay(it.get(), first);
                 !icaltime_is_null_time(next) && seen < 4 * 7; next = nextDay(it.get(), first)) {
                const int weekday = QDate(next.year, next.month, next.day).dayOfWeek();
                times[weekday] = std::min(times.value(weekday) + 1, 2);
                ++seen;
            }
        }
    }
    for (const int d : byDay) {
        const int offset = (weekdayOf(d) - firstDay.dayOfWeek() + 7) % 7;
        if (ends && times.value(weekdayOf(d)) == 0)
            continue;
        ical::Component part(icalcomponent_new_clone(e));
        icalproperty* partRule = icalcomponent_get_first_property(part.get(), ICAL_RRULE_PROPERTY);
        if (ends && times.value(weekdayOf(d)) == 1) {
            icalcomponent_remove_property(part.get(), partRule);
            icalproperty_free(partRule);
        } else {
            icalrecurrencetype own = rule;
            own.by_day[0] = short(d);
            own.by_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
            icalproperty_set_rrule(partRule, own);
        }
        shiftDays(part.get(), offset);
        parts.push_back(std::move(part));
    }
    return parts;
}

// A time the file gives (a start, a day changed, left out or added) on the
// local clock, and in which form: a whole day, a time in no zone (floating),
// or a time in a zone. `own` is the time as the file gives it, its zone
// found where the file or the library defines it.
struct Stamp
{
    Moment at;
    icaltimetype own;
    bool floating = false;
};

std::variant<Stamp, QString> stampOf(icaltimetype tt, icalproperty* p, icalcomponent* calendar,
                                     const QTimeZone& local)
{
    icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (!tt.is_date && !tt.zone && tzid) {
        const char* name = icalparameter_get_tzid(tzid);
        tt.zone = icalcomponent_get_timezone(calendar, name);
        if (!tt.zone)
            tt.zone = icaltimezone_get_builtin_timezone(name);
    }
    const MomentOrReason at = momentAt(tt, p, local);
    if (const QString* reason = std::get_if<QString>(&at))
        return *reason;
    return Stamp{std::get<Moment>(at), tt, !tt.is_date && !tt.zone && !tzid};
}

enum class Match
{
    None,
    SameDay, // another time, or another form, on the same day
    Exact
};

Match matchOf(const Stamp& a, const Stamp& b)
{
    if (a.own.is_date == b.own.is_date && a.floating == b.floating && a.at.date == b.at.date
        && a.at.time == b.at.time)
        return Match::Exact;
    if (a.at.date == b.at.date || a.at.ownDate == b.at.ownDate)
        return Match::SameDay;
    return Match::None;
}

QString tzidOf(icalproperty* p)
{
    icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    return tzid ? ical::text(icalparameter_get_tzid(tzid)) : QString();
}

// Whether two tasks fall on the same days at the same times.
bool sameDays(const TaskColumns& a, const TaskColumns& b)
{
    return a.flag == b.flag && a.datefull == b.datefull && a.flagscad == b.flagscad
           && a.scadenza == b.scadenza && storedTime(a.orario) == storedTime(b.orario)
           && storedTime(a.orario2) == storedTime(b.orario2);
}

// The most parts a series with changed or left-out days is split into, the
// most tasks they may give, and how many of its days are looked through to
// find the days it changes.
constexpr int MaxSeriesParts = MaxSingleDays;
constexpr int MaxSeriesTasks = 2 * MaxSingleDays;
constexpr int MaxSeriesLook = 20000;

// The events of one UID: its series (the event without RECURRENCE-ID) and
// the single days it changes, each with the calendar it stands in.
struct EventGroup
{
    icalcomponent* series = nullptr;
    int seriesCount = 0;
    std::vector<std::pair<icalcomponent*, icalcomponent*>> changes;
};

using TasksOrReason = std::variant<std::vector<TaskColumns>, QString>;

// The events of a file as tasks. A series whose single days are changed
// (events of its UID with RECURRENCE-ID), left out (EXDATE) or added (RDATE)
// comes in as the tasks of its parts: the series cut around the days it
// leaves out or moves, each run of its kept days up to the last of them (a
// run of one day is a single task), and each moved or added day a single
// task. A day whose texts alone changed keeps its place in the series. Every
// part is read as any event is; when one cannot be a task, or the changes
// cannot be matched to the series' days, the whole series is listed and
// nothing of it comes in. The tasks of a series come in together.
class EventsReader
{
public:
    EventsReader(const std::vector<icalcomponent*>& calendars,
                 const QHash<icalcomponent*, QStringList>& damaged, const QLocale& locale,
                 const QDate& today, const QTimeZone& local)
        : m_damaged(damaged), m_locale(locale), m_today(today), m_local(local)
    {
        for (icalcomponent* calendar : calendars) {
            for (icalcomponent* c =
                     icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
                 c; c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
                const QString uid = ical::text(icalcomponent_get_uid(c));
                if (uid.isEmpty())
                    continue;
                EventGroup& group = m_groups[uid];
                if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
                    group.changes.emplace_back(c, calendar);
                } else {
                    if (!group.series)
                        group.series = c;
                    ++group.seriesCount;
                }
            }
        }
    }

    // Adds the tasks of event `c` of `calendar` to `out`, or lists it.
    void read(icalcomponent* c, icalcomponent* calendar, IcsReading& out)
    {
        const QString uid = ical::text(icalcomponent_get_uid(c));
        const auto group = uid.isEmpty() ? m_groups.cend() : m_groups.constFind(uid);
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
            if (group == m_groups.cend()) {
                readAlone({{c, calendar}}, uid, out);
            } else if (!group->series && group->changes.front().first == c) {
                readAlone(group->changes, uid, out);
            }
            return; // otherwise read with its series, or with the first of its kind
        }
        if (const QString bad = damagedLine(c); !bad.isEmpty()) {
            out.skipped.append({summaryOf(c), bad});
            return;
        }
        QList<IcsDropped> notes;
        const TasksOrReason tasks =
            readSeries(c, calendar, group == m_groups.cend() ? nullptr : &*group, notes);
        if (const QString* reason = std::get_if<QString>(&tasks)) {
            out.skipped.append({summaryOf(c), *reason});
            return;
        }
        out.dropped.append(notes);
        add(std::get<std::vector<TaskColumns>>(tasks), uid, summaryOf(c), out);
    }

private:
    QString damagedLine(icalcomponent* c) const
    {
        const QStringList bad = m_damaged.value(c);
        return bad.isEmpty() ? QString()
                             : QStringLiteral("has a %1 line that cannot be read").arg(bad.front());
    }

    // The tasks of a series come in together, found by their search text.
    static void add(std::vector<TaskColumns> tasks, const QString& uid, const QString& summary,
                    IcsReading& out)
    {
        for (size_t i = 0; i < tasks.size(); ++i) {
            TaskColumns& t = tasks[i];
            if (tasks.size() > 1 && t.ricerca.isEmpty())
                t.ricerca = summary.left(50);
            out.tasks.push_back({uid, i > 0, t});
        }
    }

    // One event as it stands: a weekly rule on several weekdays as a task per
    // weekday, a finite rule of weekdays by place as a task per day, any
    // other as one task.
    TasksOrReason tasksOf(icalcomponent* e, icalcomponent* calendar)
    {
        EventReader reader(calendar, m_locale, m_today, m_local);
        auto split = splitWeekdays(e, calendar, m_local);
        if (const QString* reason = std::get_if<QString>(&split))
            return *reason;
        std::vector<ical::Component>& parts = std::get<std::vector<ical::Component>>(split);
        if (parts.empty())
            parts = singleDays(e, calendar, m_local);
        if (parts.empty()) {
            auto task = reader.read(e);
            if (const QString* reason = std::get_if<QString>(&task))
                return *reason;
            return std::vector<TaskColumns>{std::get<TaskColumns>(task)};
        }
        std::vector<TaskColumns> tasks;
        for (const ical::Component& part : parts) {
            auto task = reader.read(part.get());
            if (const QString* reason = std::get_if<QString>(&task))
                return *reason;
            TaskColumns t = std::get<TaskColumns>(task);
            if (t.ricerca.isEmpty())
                t.ricerca = summaryOf(e).left(50);
            tasks.push_back(t);
        }
        return tasks;
    }

    TasksOrReason readSeries(icalcomponent* c, icalcomponent* calendar, const EventGroup* group,
                             QList<IcsDropped>& notes)
    {
        const bool changed = group && !group->changes.empty();
        if (!changed) {
            TasksOrReason plain = tasksOf(c, calendar);
            if (std::holds_alternative<std::vector<TaskColumns>>(plain)
                || (!icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY)
                    && !icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY)))
                return plain;
        } else {
            if (group->seriesCount > 1)
                return QStringLiteral("has changed days and several events of one UID");
            for (const auto& [change, changeCalendar] : group->changes) {
                if (const QStringList bad = m_damaged.value(change); !bad.isEmpty())
                    return QStringLiteral("has a changed day with a %1 line that cannot be read")
                        .arg(bad.front());
            }
        }
        std::vector<Part> parts;
        QList<IcsDropped> textNotes;
        if (const QString reason = split(c, calendar, changed ? group->changes : NoChanges, parts,
                                         textNotes);
            !reason.isEmpty())
            return reason;
        std::vector<TaskColumns> tasks;
        for (const Part& part : parts) {
            TasksOrReason some = tasksOf(part.event.get(), part.calendar);
            if (const QString* reason = std::get_if<QString>(&some))
                return *reason;
            for (const TaskColumns& t : std::get<std::vector<TaskColumns>>(some))
                tasks.push_back(t);
        }
        if (int(tasks.size()) > MaxSeriesTasks)
            return QStringLiteral("has more changed or left-out days than it is split for "
                                  "(%1 tasks, at most %2)")
                .arg(tasks.size())
                .arg(MaxSeriesTasks);
        notes.append(textNotes);
        return tasks;
    }

    // Changed days whose series the file does not hold (as a mailed change of
    // one day comes): each a single task, all or none, a cancelled one listed.
    void readAlone(const std::vector<std::pair<icalcomponent*, icalcomponent*>>& changes,
                   const QString& uid, IcsReading& out)
    {
        std::vector<TaskColumns> tasks;
        for (const auto& [change, calendar] : changes) {
            QString reason = damagedLine(change);
            if (reason.isEmpty() && icalcomponent_get_status(change) == ICAL_STATUS_CANCELLED)
                reason = QStringLiteral("is cancelled");
            if (!reason.isEmpty()) {
                out.skipped.append({summaryOf(change), reason});
                continue;
            }
            const ical::Component alone = withoutDays(change);
            TasksOrReason some = tasksOf(alone.get(), calendar);
            if (const QString* refused = std::get_if<QString>(&some)) {
                out.skipped.append({summaryOf(change), *refused});
                return;
            }
            for (const TaskColumns& t : std::get<std::vector<TaskColumns>>(some))
                tasks.push_back(t);
        }
        if (!tasks.empty())
            add(tasks, uid, summaryOf(changes.front().first), out);
    }

    struct Part
    {
        ical::Component event;
        icalcomponent* calendar;
        QDate day;
    };

    // The parts of `series` (see the class); the reason when it cannot be
    // split exactly.
    QString split(icalcomponent* series, icalcomponent* calendar,
                  const std::vector<std::pair<icalcomponent*, icalcomponent*>>& changes,
                  std::vector<Part>& parts, QList<IcsDropped>& notes)
    {
        icalproperty* startProp = icalcomponent_get_first_property(series, ICAL_DTSTART_PROPERTY);
        if (!startProp)
            return QStringLiteral("has no start");
        const int rules = icalcomponent_count_properties(series, ICAL_RRULE_PROPERTY);
        if (rules > 1)
            return QStringLiteral("repeats by several rules");
        if (icalcomponent_get_first_property(series, ICAL_EXRULE_PROPERTY))
            return QStringLiteral("leaves days out by a rule (EXRULE)");
        const icaltimetype first = icalproperty_get_datetime_with_component(startProp, calendar);
        const auto firstOr = stampOf(first, startProp, calendar, m_local);
        if (const QString* reason = std::get_if<QString>(&firstOr))
            return *reason;
        const Stamp start = std::get<Stamp>(firstOr);

        // What the file says of single days, and the last day it names.
        QDate latest = start.at.date;
        const auto noteDay = [&latest](const Stamp& s) {
            latest = std::max({latest, s.at.date, s.at.ownDate});
        };
        std::vector<Stamp> leftOut, added;
        std::vector<icalproperty*> addedBy;
        for (icalproperty* p = icalcomponent_get_first_property(series, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(series, ICAL_EXDATE_PROPERTY)) {
            const auto s = stampOf(icalproperty_get_datetime_with_component(p, calendar), p,
                                   calendar, m_local);
            if (const QString* reason = std::get_if<QString>(&s))
                return *reason;
            leftOut.push_back(std::get<Stamp>(s));
            noteDay(leftOut.back());
        }
        for (icalproperty* p = icalcomponent_get_first_property(series, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(series, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
            if (!icaltime_is_null_time(v.period.start))
                return QStringLiteral("adds days with a length of their own (RDATE as periods)");
            const auto s = stampOf(v.time, p, calendar, m_local);
            if (const QString* reason = std::get_if<QString>(&s))
                return *reason;
            added.push_back(std::get<Stamp>(s));
            addedBy.push_back(p);
            noteDay(added.back());
        }
        std::vector<Stamp> changedAt;
        for (const auto& [change, changeCalendar] : changes) {
            icalproperty* id = icalcomponent_get_first_property(change, ICAL_RECURRENCEID_PROPERTY);
            if (icalproperty_get_first_parameter(id, ICAL_RANGE_PARAMETER))
                return QStringLiteral("changes a day and every day after it (RANGE=%1)")
                    .arg(ical::text(icalproperty_get_parameter_as_string(id, "RANGE")));
            const auto s = stampOf(icalproperty_get_datetime_with_component(id, changeCalendar), id,
                                   changeCalendar, m_local);
            if (const QString* reason = std::get_if<QString>(&s))
                return *reason;
            for (const Stamp& before : changedAt)
                if (matchOf(before, std::get<Stamp>(s)) == Match::Exact)
                    return QStringLiteral("changes one day twice");
            changedAt.push_back(std::get<Stamp>(s));
            noteDay(changedAt.back());
        }

        // The series' own days, up to a day past the last the file names.
        std::vector<icaltimetype> days{first};
        std::vector<Stamp> dayStamps{start};
        bool ended = true;
        icalrecurrencetype rule{};
        if (rules == 1) {
            rule = icalproperty_get_rrule(
                icalcomponent_get_first_property(series, ICAL_RRULE_PROPERTY));
            const RecurIterator it = followRule(rule, first, startProp, m_local);
            if (!it)
                return QStringLiteral("repeats by a rule that cannot be followed");
            days.clear();
            dayStamps.clear();
            for (icaltimetype next = nextDay(it.get(), first);; next = nextDay(it.get(), first)) {
                if (icaltime_is_null_time(next))
                    break;
                if (int(days.size()) >= MaxSeriesLook)
                    return QStringLiteral("changes a day too far after its first to be split");
                const auto s = stampOf(next, startProp, calendar, m_local);
                if (const QString* reason = std::get_if<QString>(&s))
                    return *reason;
                days.push_back(next);
                dayStamps.push_back(std::get<Stamp>(s));
                const QDate past = latest.addDays(1);
                if (dayStamps.back().at.date > past && dayStamps.back().at.ownDate > past) {
                    ended = false;
                    break;
                }
            }
            if (days.empty() || !sameClock(days.front(), first))
                return QStringLiteral("starts on a day its rule does not give");
        }
        // The day of the series `s` names: its index, -1 for none, -2 when it
        // names a series' day at another time or in another form.
        const auto dayAt = [&dayStamps](const Stamp& s) {
            bool near = false;
            for (size_t i = 0; i < dayStamps.size(); ++i) {
                const Match m = matchOf(dayStamps[i], s);
                if (m == Match::Exact)
                    return int(i);
                near = near || m == Match::SameDay;
            }
            return near ? -2 : -1;
        };

        enum Fate : char
        {
            Kept,
            LeftOut,
            Moved
        };
        std::vector<Fate> fate(days.size(), Kept);
        for (const Stamp& s : leftOut) {
            const int i = dayAt(s);
            if (i == -2)
                return QStringLiteral("leaves out a day at a time its rule does not give (EXDATE)");
            if (i >= 0)
                fate[size_t(i)] = LeftOut;
        }
        std::vector<Part> extra;
        EventReader seriesReader(calendar, m_locale, m_today, m_local);
        for (size_t k = 0; k < changes.size(); ++k) {
            icalcomponent* change = changes[k].first;
            icalcomponent* changeCalendar = changes[k].second;
            const int i = dayAt(changedAt[k]);
            if (i == -2)
                return QStringLiteral("changes a day at a time its rule does not give "
                                      "(RECURRENCE-ID)");
            if (icalcomponent_get_status(change) == ICAL_STATUS_CANCELLED) {
                if (i >= 0)
                    fate[size_t(i)] = Moved;
                continue;
            }
            ical::Component alone = withoutDays(change);
            if (!icalcomponent_get_first_property(alone.get(), ICAL_SUMMARY_PROPERTY))
                icalcomponent_set_summary(alone.get(), icalcomponent_get_summary(series));
            auto own = EventReader(changeCalendar, m_locale, m_today, m_local).read(alone.get());
            if (const QString* reason = std::get_if<QString>(&own))
                return *reason;
            if (i >= 0 && fate[size_t(i)] == Kept) {
                const ical::Component usual = movedCopy(series, days[size_t(i)], false);
                auto regular = seriesReader.read(usual.get());
                if (const QString* reason = std::get_if<QString>(&regular))
                    return *reason;
                if (sameDays(std::get<TaskColumns>(own), std::get<TaskColumns>(regular))) {
                    if (ical::text(icalcomponent_get_summary(alone.get()))
                            != ical::text(icalcomponent_get_summary(series))
                        || ical::text(icalcomponent_get_description(alone.get()))
                               != ical::text(icalcomponent_get_description(series)))
                        notes.append({whereOf(series, QString()),
                                      QStringLiteral("the changed texts of %1 are not kept: that "
                                                     "day shows the series' texts")
                                          .arg(dayStamps[size_t(i)].at.date.toString(
                                              Qt::ISODate))});
                    continue;
                }
            }
            if (i >= 0)
                fate[size_t(i)] = Moved;
            extra.push_back({std::move(alone), changeCalendar,
                             *std::get<TaskColumns>(own).datefull});
        }
        for (size_t k = 0; k < added.size(); ++k) {
            const Stamp& s = added[k];
            const bool excluded = std::any_of(leftOut.begin(), leftOut.end(), [&s](const Stamp& l) {
                return matchOf(l, s) == Match::Exact;
            });
            if (excluded || dayAt(s) >= 0)
                continue;
            if (s.own.is_date != first.is_date || s.floating != start.floating)
                return QStringLiteral("adds days in another form than its start (RDATE)");
            icaltimetype at = s.own;
            if (!at.is_date && !s.floating) {
                if (first.zone && at.zone)
                    at = icaltime_convert_to_zone(at, const_cast<icaltimezone*>(first.zone));
                else if (tzidOf(addedBy[k]) != tzidOf(startProp))
                    return QStringLiteral("adds days in a time zone of their own (RDATE)");
            }
            extra.push_back({movedCopy(series, at, false), calendar, s.at.date});
        }

        // The runs of kept days.
        const size_t n = days.size();
        for (size_t i = 0; i < n;) {
            if (fate[i] != Kept) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j + 1 < n && fate[j + 1] == Kept)
                ++j;
            const bool last = j + 1 == n;
            ical::Component part;
            if (rules == 0 || (i == j && (ended || !last))) {
                part = movedCopy(series, days[i], false);
            } else {
                part = movedCopy(series, days[i], true);
                icalrecurrencetype own = rule;
                if (last) {
                    // To the rule's own end.
                    if (own.count > 0)
                        own.count -= int(i);
                } else {
                    own.count = 0;
                    own.until = days[j];
                    if (first.is_date)
                        own.until.zone = nullptr;
                    else if (first.zone)
                        own.until = icaltime_convert_to_zone(days[j],
                                                             icaltimezone_get_utc_timezone());
                    else // on the start's own clock, as the reader takes it
                        own.until.zone = nullptr;
                }
                icalproperty_set_rrule(
                    icalcomponent_get_first_property(part.get(), ICAL_RRULE_PROPERTY), own);
                if (!follows(part.get(), calendar, days, i, j, !last || ended))
                    return QStringLiteral("cannot be split exactly around its changed days");
            }
            parts.push_back({std::move(part), calendar, dayStamps[i].at.date});
            i = j + 1;
        }
        for (Part& part : extra)
            parts.push_back(std::move(part));
        std::stable_sort(parts.begin(), parts.end(),
                         [](const Part& a, const Part& b) { return a.day < b.day; });
        if (int(parts.size()) > MaxSeriesParts)
            return QStringLiteral("has more changed or left-out days than it is split for "
                                  "(%1 parts, at most %2)")
                .arg(parts.size())
                .arg(MaxSeriesParts);
        return QString();
    }

    // Whether the rule of `part` gives exactly the series' days `i` to `j`
    // (and no more when `closed`).
    bool follows(icalcomponent* part, icalcomponent* calendar,
                 const std::vector<icaltimetype>& days, size_t i, size_t j, bool closed) const
    {
        icalproperty* startProp = icalcomponent_get_first_property(part, ICAL_DTSTART_PROPERTY);
        const icaltimetype start = icalproperty_get_datetime_with_component(startProp, calendar);
        const RecurIterator it = followRule(
            icalproperty_get_rrule(icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY)),
            start, startProp, m_local);
        if (!it)
            return false;
        for (size_t k = i; k <= j; ++k) {
            const icaltimetype next = nextDay(it.get(), start);
            if (icaltime_is_null_time(next) || !sameClock(next, days[k]))
                return false;
        }
        return !closed || icaltime_is_null_time(nextDay(it.get(), start));
    }

    static inline const std::vector<std::pair<icalcomponent*, icalcomponent*>> NoChanges{};

    QHash<QString, EventGroup> m_groups;
    const QHash<icalcomponent*, QStringList>& m_damaged;
    QLocale m_locale;
    QDate m_today;
    QTimeZone m_local;
};

// The text of each event by its UID, as the file has it once the lines that
// could not be read are out, when it holds anything a task does not (an
// alarm, any property a task has no place for). Not for an event that
// changes a single day of another, nor for a UID that several events claim
// (which of them came in is not sure): an export writes no more than the
// task then.
void keepOriginals(const std::vector<icalcomponent*>& calendars,
                   QHash<QString, QByteArray>& originals)
{
    QSet<QString> claimed;
    for (icalcomponent* calendar : calendars) {
        for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
             e; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const QString uid = ical::text(icalcomponent_get_uid(e));
            if (uid.isEmpty() || icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
                continue;
            if (claimed.contains(uid)) {
                originals.remove(uid);
                continue;
            }
            claimed.insert(uid);
            bool more = icalcomponent_get_first_component(e, ICAL_ANY_COMPONENT) != nullptr;
            for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_ANY_PROPERTY);
                 p && !more; p = icalcomponent_get_next_property(e, ICAL_ANY_PROPERTY))
                more = !ical::taskHolds(p);
            if (more)
                originals.insert(uid, ical::takeText(icalcomponent_as_ical_string_r(e)));
        }
    }
}

} // namespace

QString checkTextFile(const QByteArray& bytes, qsizetype maxLine, qsizetype maxFile)
{
    if (bytes.size() > maxFile)
        return QStringLiteral("the file is larger than %1 MB").arg(maxFile >> 20);
    qsizetype line = 1;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        if (end - at > maxLine)
            return QStringLiteral("line %1 is longer than %2 KB").arg(line).arg(maxLine >> 10);
        if (std::memchr(bytes.constData() + at, 0, size_t(end - at)))
            return QStringLiteral("line %1 holds binary data: this is not a text file").arg(line);
        at = end + 1;
        ++line;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QStringLiteral("the file is not UTF-8 text");
    return QString();
}

IcsReading readIcs(const QByteArray& bytes, const QLocale& locale, const QDate& today,
                   const QTimeZone& local)
{
    IcsReading out;
    if (const QString bad = checkTextFile(bytes, MaxIcsLineBytes, MaxIcsFileBytes);
        !bad.isEmpty()) {
        out.error = bad;
        return out;
    }
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    QByteArray trimmed = text.trimmed();
    const QByteArray upper = trimmed.toUpper();
    // Events, to-dos and journal entries without the calendar around them
    // (as some programs mail a single one) are read as a calendar of their own.
    for (const char* bare : {"VEVENT", "VTODO", "VJOURNAL"}) {
        const QByteArray begin = QByteArray("BEGIN:").append(bare);
        const QByteArray end = QByteArray("END:").append(bare);
        if (upper.startsWith(begin) && upper.endsWith(end)) {
            trimmed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bare//EN\r\n" + trimmed
                      + "\r\nEND:VCALENDAR";
            out.dropped.append(
                {QStringLiteral("the file"),
                 QStringLiteral("its events stand without BEGIN:VCALENDAR: read as one calendar")});
            break;
        }
    }
    if (!trimmed.toUpper().startsWith("BEGIN:VCALENDAR")) {
        out.error = QStringLiteral("this is not an iCalendar file (it does not begin with "
                                   "BEGIN:VCALENDAR)");
        return out;
    }
    if (!trimmed.toUpper().endsWith("END:VCALENDAR")) {
        out.error = QStringLiteral("the file is cut short (it does not end with END:VCALENDAR)");
        return out;
    }
    icalerror_set_errors_are_fatal(0);
    // The parser prints its complaints on standard error; they belong in the
    // report, not in the terminal or the session log.
    platform::StandardErrorCapture capture;
    ical::Component root(icalparser_parse_string(trimmed.constData()));
    out.warnings = libraryWarnings(capture.finish());
    // A stream of several calendars comes as one root holding them; so do
    // the parts of a file whose BEGIN and END lines do not match.
    std::vector<icalcomponent*> calendars;
    QList<IcsSkipped> outside;
    if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root.get());
    } else if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT);
             c; c = icalcomponent_get_next_component(root.get(), ICAL_ANY_COMPONENT)) {
            if (icalcomponent_isa(c) == ICAL_VCALENDAR_COMPONENT)
                calendars.push_back(c);
            else
                outside.append({summaryOf(c), QStringLiteral("stands outside the calendar (the "
                                                             "file's BEGIN and END lines do not "
                                                             "match)")});
        }
    }
    if (calendars.empty()) {
        out.error = QStringLiteral("the file cannot be read as a calendar");
        if (!out.warnings.isEmpty())
            out.error += QStringLiteral(": ") + out.warnings.join(QStringLiteral("; "));
        return out;
    }

    // Every calendar is swept first: the changed days of a series may stand
    // in another calendar of the stream than the series.
    QHash<icalcomponent*, QStringList> damaged;
    for (icalcomponent* calendar : calendars) {
        sweepErrors(calendar, calendar, QString(), out.dropped, damaged);
        // A time zone with a line that could not be read gives no times: the
        // events naming it are read as if the file had none.
        std::vector<icalcomponent*> untrusted;
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             c; c = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            if (damaged.contains(c))
                untrusted.push_back(c);
        }
        for (icalcomponent* c : untrusted) {
            out.dropped.append({whereOf(c, QString()),
                                QStringLiteral("left out whole: a line of it cannot be read")});
            icalcomponent_remove_component(calendar, c);
            icalcomponent_free(c);
        }
    }

    EventsReader events(calendars, damaged, locale, today, local);
    for (icalcomponent* calendar : calendars) {
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            if (kind == ICAL_VTIMEZONE_COMPONENT)
                continue;
            if (kind == ICAL_VTODO_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
                if (const QString reason = readListEntry(c, out); !reason.isEmpty())
                    out.skipped.append({summaryOf(c), reason});
                continue;
            }
            if (kind != ICAL_VEVENT_COMPONENT) {
                out.skipped.append(
                    {summaryOf(c), QStringLiteral("is not an event (%1)")
                                       .arg(ical::text(icalcomponent_kind_to_string(kind)))});
                continue;
            }
            events.read(c, calendar, out);
        }
    }
    keepOriginals(calendars, out.originals);
    // A damaged file of which nothing can be read is refused as a whole.
    if (out.tasks.empty() && out.toDos.empty() && out.journals.empty() && out.skipped.isEmpty()
        && (!outside.isEmpty() || !out.warnings.isEmpty())) {
        out.error = QStringLiteral("the file holds no event that can be read");
        if (!out.warnings.isEmpty())
            out.error += QStringLiteral(": ") + out.warnings.join(QStringLiteral("; "));
        return out;
    }
    out.skipped.append(outside);
    return out;
}

QString IcsImportReport::text(qsizetype listed) const
{
    if (!error.isEmpty())
        return QStringLiteral("Nothing imported: ") + error;
    QString out = QStringLiteral("Tasks added: %1\n").arg(added);
    if (heldToDosOrJournals)
        out += QStringLiteral("To-do entries added: %1\nNotes added: %2\n")
                   .arg(toDosAdded)
                   .arg(notesAdded);
    out += QStringLiteral("Already present: %1\nNot imported: %2")
               .arg(alreadyPresent)
               .arg(skipped.size());
    if (!warnings.isEmpty())
        out += QStringLiteral("\nWarnings of the reader: ") + warnings.join(QStringLiteral("; "));
    const qsizetype shown = listed < 0 ? skipped.size() : std::min(listed, skipped.size());
    for (qsizetype i = 0; i < shown; ++i)
        out += QStringLiteral("\n  \"") + skipped[i].summary + QStringLiteral("\" ")
               + skipped[i].reason;
    if (shown < skipped.size())
        out += QStringLiteral("\n  ... and %1 more").arg(skipped.size() - shown);
    if (dropped.isEmpty())
        return out;
    out += QStringLiteral("\nLines dropped: %1").arg(dropped.size());
    const qsizetype told = listed < 0 ? dropped.size() : std::min(listed, dropped.size());
    for (qsizetype i = 0; i < told; ++i)
        out += QStringLiteral("\n  in ") + dropped[i].where + QStringLiteral(": ")
               + dropped[i].what;
    if (told < dropped.size())
        out += QStringLiteral("\n  ... and %1 more").arg(dropped.size() - told);
    return out;
}

IcsImportReport importIcs(store::Database& db, const QByteArray& bytes, const QLocale& locale,
                          const QDate& today, const QTimeZone& local)
{
    IcsImportReport report;
    IcsReading reading = readIcs(bytes, locale, today, local);
    report.skipped = reading.skipped;
    report.dropped = reading.dropped;
    report.warnings = reading.warnings;
    if (!reading.error.isEmpty()) {
        report.error = reading.error;
        return report;
    }

    store::Transaction transaction(db);
    store::Query q(db);
    // What is there: the tasks by key, and the UIDs imported before with
    // their tasks (an event may have given several).
    QHash<qint64, QString> present;
    q.setSql({QStringLiteral("SELECT codimp, flag, id FROM CRarc66")});
    q.open();
    for (int r = 0; r < q.rows().rowCount(); ++r)
        present.insert(q.rows().integer(r, 0), q.rows().text(r, 1) + u'\n' + q.rows().text(r, 2));
    QHash<QString, QList<qint64>> imported;
    if (db.tableExists(QString::fromLatin1(store::origins::EventUidTable))) {
        q.setSql({QStringLiteral("SELECT uid, codimp FROM CRics80")});
        q.open();
        for (int r = 0; r < q.rows().rowCount(); ++r)
            imported[q.rows().text(r, 0)].append(q.rows().integer(r, 1));
    }
    q.close();
    const auto stillThere = [&present, &imported](const QString& uid) {
        const QList<qint64> keys = imported.value(uid);
        return std::any_of(keys.begin(), keys.end(),
                           [&present](qint64 key) { return present.contains(key); });
    };

    store::Query insert(db);
    insert.setSql(
        {QStringLiteral("INSERT INTO CRarc66"),
         QStringLiteral("(id,note,dayofweek,dayindex,dayofmonth,datefull,data,orario,orario2,"
                        "flag,ricerca,allegato,fatto,flagfatto,anticipa,sospeso,flagscad,scadenza)"),
         QStringLiteral("values (:id,:note,:dayofweek,:dayindex,:dayofmonth,:datefull,:data,"
                        ":orario,:orario2,:flag,:ricerca,:allegato,:fatto,:flagfatto,:anticipa,:sospeso,"
                        ":flagscad,:scadenza)")});
    store::Query remember(db);
    remember.setSql({QStringLiteral("INSERT INTO CRics80 (uid, codimp)"),
                     QStringLiteral("values (:uid, :codimp)")});
    store::Query forgetText(db);
    forgetText.setSql({QStringLiteral("DELETE FROM CRics81 WHERE uid = :uid")});
    store::Query keepText(db);
    keepText.setSql({QStringLiteral("INSERT INTO CRics81 (uid, original)"),
                     QStringLiteral("values (:uid, :original)")});
    // An import that adds no task writes nothing of events; one that adds
    // first makes the tables it keeps UIDs and texts in, and forgets what
    // was kept of tasks deleted since.
    bool writing = false;
    QSet<QString> seen;
    bool skippedLast = false;
    for (const IcsImportedTask& item : reading.tasks) {
        const TaskColumns& t = item.task;
        if (item.sameEvent) {
            // Comes in with the task before it, or not at all.
            if (skippedLast) {
                ++report.alreadyPresent;
                continue;
            }
        }
        if (!item.sameEvent)
            skippedLast = false;
        if (!item.sameEvent && !item.uid.isEmpty()) {
            const auto own = keyOfTaskUid(item.uid);
            const bool before = stillThere(item.uid);
            const bool ours = own && present.value(*own) == t.flag + u'\n' + t.id;
            if (before || ours || seen.contains(item.uid)) {
                ++report.alreadyPresent;
                skippedLast = true;
                continue;
            }
            seen.insert(item.uid);
        }
        if (!writing) {
            store::origins::createEventTables(db);
            store::origins::forgetOrphans(db);
            writing = true;
        }
        const auto text = [&insert](const char* name, const std::optional<QString>& value) {
            if (value)
                insert.setText(QString::fromLatin1(name), *value);
            else
                insert.setNull(QString::fromLatin1(name));
        };
        text("id", t.id);
        text("note", t.note);
        text("dayofweek", t.dayofweek);
        text("dayofmonth", t.dayofmonth);
        text("data", t.data);
        text("orario", t.orario);
        text("orario2", t.orario2);
        text("flag", t.flag);
        text("ricerca", t.ricerca);
        text("allegato", t.allegato);
        text("flagfatto", t.flagfatto);
        text("anticipa", t.anticipa);
        text("sospeso", t.sospeso);
        text("flagscad", t.flagscad);
        // A weekly task keeps its weekday's number too (1 = Sunday).
        if (t.flag == kind::Weekly)
            insert.setFloat(QStringLiteral("dayindex"), recurrenceOf(t, locale).weekday % 7 + 1);
        else
            insert.setNull(QStringLiteral("dayindex"));
        insert.setDate(QStringLiteral("datefull"), *t.datefull);
        insert.setDate(QStringLiteral("fatto"), *t.fatto);
        insert.setDate(QStringLiteral("scadenza"), *t.scadenza);
        insert.execSql();
        const qint64 key = insert.insertedKey();
        ++report.added;
        if (!item.uid.isEmpty()) {
            remember.setText(QStringLiteral("uid"), item.uid);
            remember.setInteger(QStringLiteral("codimp"), key);
            remember.execSql();
        }
        // The event's text goes with its first task. A text left from tasks
        // of that UID that were put in the repository is replaced.
        if (!item.sameEvent && reading.originals.contains(item.uid)) {
            forgetText.setText(QStringLiteral("uid"), item.uid);
            forgetText.execSql();
            keepText.setText(QStringLiteral("uid"), item.uid);
            keepText.setText(QStringLiteral("original"),
                             QString::fromUtf8(reading.originals.value(item.uid)));
            keepText.execSql();
        }
    }
    importListEntries(db, reading, today, report);
    transaction.commit();
    return report;
}

IcsImportReport importIcsFile(store::Database& db, const QString& path, const QLocale& locale,
                              const QDate& today, const QTimeZone& local)
{
    QFile file(path);
    if (file.size() > MaxIcsFileBytes) {
        IcsImportReport report;
        report.error = QStringLiteral("the file is larger than %1 MB").arg(MaxIcsFileBytes >> 20);
        return report;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        IcsImportReport report;
        report.error = QStringLiteral("cannot read %1: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return report;
    }
    return importIcs(db, file.readAll(), locale, today, local);
}

} // namespace calendar

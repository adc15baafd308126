/*
 * Reads every CRarc66 row into TaskColumns and decodes one row's codes into a Recurrence. fallsOn
 * tests that rule on a single day, and firstDayFrom uses it to search forward. recurrenceOf needs
 * the locale the codes were written in, because weekday and yearly day codes are matched by
 * formatting sample dates and comparing the texts. The parity of weekPeriod, monthPeriod or
 * yearPeriod decides every-other rules. yearCorrections reconciles every-other-year rules with a
 * plain two-calendar-year count. storedTime parses the time texts kept in the rows.
 */
#include "taskrecurrence.h"

#include "parity.h"
#include "tasktexts.h"

#include "store/query.h"

#include <algorithm>

namespace calendar {
namespace {

bool is(const std::optional<QString>& value, const char* text)
{
    // A missing value never matches, even a wanted text that is empty.
    return value && *value == QLatin1String(text);
}

// "PA" keeps the even periods and "DI" the odd ones; anything else keeps all.
std::optional<int> keptParityOf(const std::optional<QString>& marker)
{
    if (is(marker, "PA"))
        return 0;
    if (is(marker, "DI"))
        return 1;
    return std::nullopt;
}

bool parityKept(const std::optional<int>& kept, int period)
{
    // Without a kept parity every period is kept. Example: period 5 is odd and maps to 1, so it is
    // kept when kept is 1 and skipped when kept is 0. A negative odd period gives -1 from %, which
    // is also non-zero, so it maps to 1 as well.
    return !kept || (period % 2 != 0 ? 1 : 0) == *kept;
}

std::optional<QString> textOrNull(const store::ResultSet& rows, int row, int column)
{
    // A negative column index reads as a missing value, as does a Null cell.
    if (column < 0 || rows.type(row, column) == store::ResultSet::CellType::Null)
        return std::nullopt;
    return rows.text(row, column);
}

std::optional<QDate> dateOrNull(const store::ResultSet& rows, int row, int column)
{
    if (column < 0 || rows.type(row, column) == store::ResultSet::CellType::Null)
        return std::nullopt;
    return rows.dateTime(row, column).date();
}

} // namespace

std::vector<TaskColumns> readTaskColumns(store::Database& db)
{
    store::Query q(db);
    // Ordering by codimp gives the key order that readTaskColumns promises.
    q.setSql({QStringLiteral("SELECT * FROM CRarc66 ORDER BY codimp")});
    q.open();
    const store::ResultSet& rows = q.rows();
    const auto col = [&rows](const char* name) {
        return rows.columnIndex(QString::fromLatin1(name));
    };
    // The column indices are looked up once, outside the row loop.
    const int codimp = col("codimp"), flag = col("flag"), id = col("id"), note = col("note"),
              dayofweek = col("dayofweek"), dayofmonth = col("dayofmonth"), data = col("data"),
              orario = col("orario"), orario2 = col("orario2"), ricerca = col("ricerca"),
              allegato = col("allegato"), flagfatto = col("flagfatto"),
              anticipa = col("anticipa"), sospeso = col("sospeso"), flagscad = col("flagscad"),
              datefull = col("datefull"), fatto = col("fatto"), scadenza = col("scadenza");
    std::vector<TaskColumns> tasks;
    // Reserving capacity avoids regrowing the vector while rows are appended.
    tasks.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        TaskColumns t;
        t.codimp = rows.integer(r, codimp);
        t.flag = rows.text(r, flag);
        t.id = rows.text(r, id);
        t.note = rows.text(r, note);
        t.dayofweek = textOrNull(rows, r, dayofweek);
        t.dayofmonth = textOrNull(rows, r, dayofmonth);
        t.data = textOrNull(rows, r, data);
        t.orario = rows.text(r, orario);
        t.orario2 = rows.text(r, orario2);
        t.ricerca = rows.text(r, ricerca);
        t.allegato = rows.text(r, allegato);
        t.flagfatto = textOrNull(rows, r, flagfatto);
        t.anticipa = rows.text(r, anticipa);
        t.sospeso = textOrNull(rows, r, sospeso);
        t.flagscad = textOrNull(rows, r, flagscad);
        t.datefull = dateOrNull(rows, r, datefull);
        t.fatto = dateOrNull(rows, r, fatto);
        t.scadenza = dateOrNull(rows, r, scadenza);
        tasks.push_back(std::move(t));
    }
    return tasks;
}

Recurrence recurrenceOf(const TaskColumns& task, const QLocale& locale)
{
    using P = Recurrence::Pattern;
    Recurrence r;
    const bool yearly = task.flag == QLatin1String("Y");
    // Only a yearly task whose dayofmonth is "NO" may fall on days before its own date.
    r.beforeFrom = yearly && is(task.dayofmonth, "NO");
    // A task with no datefull returns Never, unless it is a beforeFrom yearly task. Such a task
    // continues with an invalid from.
    if (task.datefull)
        r.from = *task.datefull;
    else if (!r.beforeFrom)
        return r; // a missing date matches no day

    // Every day from the date on, whatever else the task's codes say: every
    // other rule of a task falls on days from its date on, too.
    if (is(task.dayofweek, "T") && !r.beforeFrom) {
        r.pattern = P::EveryDay;
        return r;
    }
    if (task.flag == QLatin1String("O")) {
        // One-shot tasks: flagscad "Y" with an expiry strictly after the date gives Period. An
        // expiry on or before the date, or no expiry at all, gives Once.
        if (is(task.flagscad, "Y") && task.scadenza && *task.scadenza > r.from) {
            r.pattern = P::Period;
            r.until = task.scadenza;
        } else {
            r.pattern = P::Once;
        }
        return r;
    }

    // Recurring kinds: an expiry applies unless the flag says "N" or is missing.
    if (task.flagscad && *task.flagscad != QLatin1String("N")) {
        // Example: flagscad "Y" with a null scadenza returns Never.
        if (!task.scadenza)
            return r;
        r.until = task.scadenza;
    }
    if (task.flag == QLatin1String("W")) {
        // Any Monday to Sunday: 1 January 2024 was a Monday.
        for (int d = 1; d <= 7 && task.dayofweek; ++d) {
            if (weekdayName(locale, QDate(2024, 1, d)) == *task.dayofweek)
                r.weekday = d;
        }
        if (r.weekday == 0)
            return r;
        r.pattern = P::Weekly;
        // Weekly tasks read the parity marker from dayofmonth. Monthly and yearly tasks read it
        // from dayofweek.
        r.keptParity = keptParityOf(task.dayofmonth);
    } else if (task.flag == QLatin1String("M")) {
        const QString day = task.dayofmonth.value_or(QString());
        // Only two ASCII digits pass: "7" and non-ASCII digits are refused. "00" and "32" pass
        // this test but then fail the range check below.
        const bool twoDigits = day.size() == 2 && day[0].isDigit() && day[1].isDigit()
                               && day[0].unicode() < 128 && day[1].unicode() < 128;
        const int n = twoDigits ? day.toInt() : 0;
        if (n < 1 || n > 31)
            return r;
        r.pattern = P::Monthly;
        r.monthDay = n;
        r.keptParity = keptParityOf(task.dayofweek);
    } else if (yearly) {
        // Every month and day of a leap year, written as the locale writes it.
        for (QDate d(2000, 1, 1); d.year() == 2000 && task.data; d = d.addDays(1)) {
            if (monthDayText(locale, d) == *task.data) {
                r.month = d.month();
                r.monthDay = d.day();
                break;
            }
        }
        if (r.month == 0)
            return r;
        r.pattern = P::Yearly;
        r.keptParity = keptParityOf(task.dayofweek);
    }
    return r;
}

bool fallsOn(const Recurrence& r, const QDate& day)
{
    using P = Recurrence::Pattern;
    // Once, Period and EveryDay are decided directly. Period dereferences until, which
    // recurrenceOf always sets for that pattern.
    switch (r.pattern) {
    case P::Never:
        return false;
    case P::Once:
        return day == r.from;
    case P::Period:
        return day >= r.from && day <= *r.until;
    case P::EveryDay:
        return day >= r.from;
    case P::Weekly:
    case P::Monthly:
    case P::Yearly:
        break;
    }
    // The expiry cuts every recurring rule off. Only beforeFrom yearly rules ignore from.
    if (r.until && day > *r.until)
        return false;
    if (!r.beforeFrom && day < r.from)
        return false;
    if (r.pattern == P::Weekly)
        return day.dayOfWeek() == r.weekday && parityKept(r.keptParity, weekPeriod(day));
    if (r.pattern == P::Monthly)
        return day.day() == r.monthDay && parityKept(r.keptParity, monthPeriod(day));
    return day.month() == r.month && day.day() == r.monthDay
           && parityKept(r.keptParity, yearPeriod(day));
}

std::optional<QDate> firstDayFrom(const Recurrence& r, const QDate& notBefore)
{
    using P = Recurrence::Pattern;
    QDate start = notBefore;
    // The search starts at the later of notBefore and from, unless the rule may fall before from
    // or from is invalid.
    if (!r.beforeFrom && r.from.isValid())
        start = std::max(start, r.from);
    const auto within = [&r](const QDate& d) { return !r.until || d <= *r.until; };
    std::optional<QDate> found;
    switch (r.pattern) {
    case P::Never:
        break;
    case P::Once:
        // Once compares from against notBefore itself rather than start.
        if (r.from >= notBefore)
            found = r.from;
        break;
    case P::Period:
    case P::EveryDay:
        if (within(start))
            found = start;
        break;
    case P::Weekly:
        // Week 53 followed by week 1 keeps or skips two weeks in a row, so
        // three weeks always hold one of each parity.
        for (QDate d = start.addDays((r.weekday - start.dayOfWeek() + 7) % 7);
             within(d) && !found && d <= start.addDays(28); d = d.addDays(7)) {
            if (fallsOn(r, d))
                found = d;
        }
        break;
    case P::Monthly:
        // The search covers up to 24 months, starting from start's month. A month without
        // monthDay, such as April for 31, gives an invalid date and is skipped. The search stops
        // once the first of a month is past until.
        for (int i = 0; i < 24 && !found; ++i) {
            const QDate first = QDate(start.year(), start.month(), 1).addMonths(i);
            const QDate d(first.year(), first.month(), r.monthDay);
            if (!within(first))
                break;
            if (d.isValid() && d >= start && fallsOn(r, d))
                found = d;
        }
        break;
    case P::Yearly:
        // 29 February may wait eight years (1896 to 1904).
        for (int year = start.year(); year <= start.year() + 9 && !found; ++year) {
            const QDate d(year, r.month, r.monthDay);
            if (d.isValid() && !within(QDate(year, 1, 1)))
                break;
            if (d.isValid() && d >= start && fallsOn(r, d))
                found = d;
        }
        break;
    }
    // The final check catches a day found past until by the Once branch, which skips within.
    if (found && !within(*found))
        return std::nullopt;
    return found;
}

YearCorrections yearCorrections(const Recurrence& r, const QDate& first, int lastYear)
{
    YearCorrections out;
    const bool edge = (r.month == 1 && r.monthDay <= 3) || (r.month == 12 && r.monthDay >= 29);
    // Only yearly every-other rules on 1 to 3 January or 29 to 31 December get corrections.
    if (r.pattern != Recurrence::Pattern::Yearly || !r.keptParity || !edge)
        return out;
    for (int year = first.year() + 1; year <= lastYear; ++year) {
        const QDate d(year, r.month, r.monthDay);
        if (r.until && d > *r.until)
            break;
        // Example: with the first day in 2021, 2023 is counted and 2022 is not. A counted year the
        // rule skips goes into excluded, and an uncounted year it falls in goes into added.
        const bool counted = (year - first.year()) % 2 == 0;
        const bool falls = fallsOn(r, d);
        if (counted && !falls)
            out.excluded << d;
        else if (falls && !counted)
            out.added << d;
    }
    return out;
}

std::optional<QTime> storedTime(const QString& text)
{
    // The text is first normalized by storedTimeText. Any character may sit at index 2, so every
    // separator passes.
    const QString t = storedTimeText(text);
    if (t.size() != 5)
        return std::nullopt;
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (!digit(t[0]) || !digit(t[1]) || !digit(t[3]) || !digit(t[4]))
        return std::nullopt;
    const QTime time(t.left(2).toInt(), t.right(2).toInt());
    // QTime rejects values such as "25:00" and "12:75", which then give nothing.
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

} // namespace calendar

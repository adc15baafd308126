#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace store {
class Database;
}

namespace calendar {

// One row of CRarc66 with every column that decides its days or carries its
// texts, as stored: codes and texts verbatim, dates that may be missing.
struct TaskColumns
{
    qint64 codimp = 0;
    QString flag;
    QString id;
    QString note;
    std::optional<QString> dayofweek;
    std::optional<QString> dayofmonth;
    std::optional<QString> data;
    QString orario;
    QString orario2;
    QString ricerca;
    QString allegato;
    std::optional<QString> flagfatto;
    QString anticipa;
    std::optional<QString> sospeso;
    std::optional<QString> flagscad;
    std::optional<QDate> datefull;
    std::optional<QDate> fatto;
    std::optional<QDate> scadenza;

    bool suspended() const { return sospeso == QLatin1String("Y"); }
};

// Every task of the calendar in key order.
std::vector<TaskColumns> readTaskColumns(store::Database& db);

// The days a stored task falls on in the daily view, decoded once from its
// codes with the locale the codes were written in. The day selection compares
// the codes as texts; this is the same rule over decoded values, so that
// other calendars can be told the days as a rule of their own.
struct Recurrence
{
    enum class Pattern
    {
        Never,    // no day: codes that match no day, or expired before it began
        Once,     // `from` only
        Period,   // every day from `from` to `until`
        EveryDay, // every day from `from` on ("torment me every day")
        Weekly,   // `weekday` (1 = Monday) of every week, or of weeks of one parity
        Monthly,  // day `monthDay` of every month, or of months of one parity
        Yearly    // `month`/`monthDay` of every year, or of week-numbering years of one parity
    };
    Pattern pattern = Pattern::Never;
    // The first day it may fall on; for a yearly task that counts no years
    // there is none (`from` is then its own date, kept only for the record).
    QDate from;
    bool beforeFrom = false; // yearly, years not counted: also before `from`
    std::optional<QDate> until; // the last day it may fall on (expiry)
    int weekday = 0;
    int month = 0;
    int monthDay = 0;
    // Every other period: 1 keeps the odd periods, 0 the even ones.
    std::optional<int> keptParity;

    bool recurring() const
    {
        return pattern == Pattern::Weekly || pattern == Pattern::Monthly
               || pattern == Pattern::Yearly;
    }
};

Recurrence recurrenceOf(const TaskColumns& task, const QLocale& locale);

// Whether the task falls on `day` (suspension aside, which the caller decides).
bool fallsOn(const Recurrence& r, const QDate& day);

// The first day on or after `notBefore` it falls on, looking as far as the
// rule can need (eight years for 29 February); none when it never does.
std::optional<QDate> firstDayFrom(const Recurrence& r, const QDate& notBefore);

// Every other year keeps the week-numbering years of one parity. Counting two
// calendar years on from `first` (a day the task falls on) agrees with that
// on every date but the first and last three days of a year: these are the
// dates counting adds wrongly (`excluded`) and misses (`added`) up to the end
// of `lastYear`. Both are empty for other tasks and other dates.
struct YearCorrections
{
    QList<QDate> excluded;
    QList<QDate> added;
};
YearCorrections yearCorrections(const Recurrence& r, const QDate& first, int lastYear);

// A stored time text ("hh:mm" with any separator, one-digit hours of older
// archives included) as a time; none for the empty time or anything else.
std::optional<QTime> storedTime(const QString& text);

} // namespace calendar

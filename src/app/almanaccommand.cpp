/*
 * Answers the "--almanac [DATE] [--days N]" command. parse() scans the arguments into raw strings
 * or a first error, parseMoment() turns DATE into a UTC moment, and runAlmanacCommand() checks the
 * day count and prints one astro::almanacLine per day. Without DATE the start is today at
 * DefaultHour, read from the environment's clock or else the system clock. Every failure goes
 * through failCommand, so it ends with ExitUsage and one error line, and nothing reaches `out`
 * until all checks have passed.
 */
#include "almanaccommand.h"

#include "agenda.h"
#include "astro/almanac.h"
#include "platform/clock.h"

#include <QTextStream>

namespace app {
namespace {

const QString AlmanacOption = QStringLiteral("--almanac");
const QString DaysOption = QStringLiteral("--days");

// Upper bound for --days; a larger count is refused, not cut down.
constexpr int MaxDays = 36600;
// Clock hour used when no time is written, both for a given DATE and for today.
constexpr int DefaultHour = 12;

// Raw result of parse(): the strings as typed, checked later by runAlmanacCommand; error keeps the
// first problem only.
struct Almanac
{
    std::optional<QString> start;
    std::optional<QString> days;
    QString error;
};

Almanac parse(const QStringList& arguments)
{
    Almanac a;
    // The loop stops at the first error, so later arguments are never looked at.
    for (qsizetype i = 0; i < arguments.size() && a.error.isEmpty(); ++i) {
        const QString& argument = arguments.at(i);
        // The next word counts as a value unless it starts with "--": "--almanac --days 3" leaves
        // start empty and takes 3 as the day count.
        const bool valueFollows =
            i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"));
        if (argument == AlmanacOption) {
            // The date is optional: without a value start stays empty and today is used.
            if (valueFollows)
                a.start = arguments.at(++i);
        } else if (argument == DaysOption) {
            if (valueFollows)
                a.days = arguments.at(++i);
            else
                a.error = DaysOption + QStringLiteral(" needs a value");
        } else {
            // Any other word is refused, including a second word after the date: in "--almanac
            // DATE extra" the loop reaches 'extra' and stops there.
            a.error = QStringLiteral("unexpected argument '%1' with --almanac").arg(argument);
        }
    }
    return a;
}

// True when every listed index holds an ASCII digit; callers check the length first, so at() stays
// in range.
bool digitsAt(const QString& text, std::initializer_list<int> positions)
{
    for (const int i : positions) {
        if (!(text.at(i) >= u'0' && text.at(i) <= u'9'))
            return false;
    }
    return true;
}

// yyyy-mm-dd (at 12:00) or yyyy-mm-ddThh:mm, nothing else. The moment is
// kept in UTC only so that no daylight-saving gap of the local zone can
// move it; the clock time is used as written.
std::optional<QDateTime> parseMoment(const QString& text)
{
    const bool withTime = text.size() == 16;
    if (text.size() != 10 && !withTime)
        return std::nullopt;
    // The fixed layout is checked by hand, so QDate::fromString below only decides whether the day
    // exists; a 31st in a 30-day month fails there.
    if (!digitsAt(text, {0, 1, 2, 3, 5, 6, 8, 9}) || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    QTime time(DefaultHour, 0);
    if (withTime) {
        if (text.at(10) != u'T' || text.at(13) != u':' || !digitsAt(text, {11, 12, 14, 15}))
            return std::nullopt;
        // toInt cannot fail after the digit check; an hour of 25 or a minute of 60 gives an
        // invalid QTime, which is refused next.
        time = QTime(text.mid(11, 2).toInt(), text.mid(14, 2).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// The option anywhere among the arguments claims them all for this command.
bool isAlmanacCommand(const QStringList& arguments)
{
    return arguments.contains(AlmanacOption);
}

std::optional<int> runAlmanacCommand(const QStringList& arguments, QTextStream& out,
                                     QTextStream& err, const CommandLineEnvironment& env)
{
    // nullopt tells the caller to try its other commands.
    if (!isAlmanacCommand(arguments))
        return std::nullopt;
    const Almanac a = parse(arguments);
    if (!a.error.isEmpty())
        return failCommand(err, a.error + QStringLiteral(" (see --help)"));

    QDateTime first;
    if (a.start) {
        const auto moment = parseMoment(*a.start);
        if (!moment)
            return failCommand(err, QStringLiteral("bad date '%1': expected yyyy-mm-dd or "
                                                   "yyyy-mm-ddThh:mm")
                                        .arg(*a.start));
        first = *moment;
    } else {
        const platform::SystemClock systemClock;
        // A clock in the environment wins; the local SystemClock only has to live for this block,
        // since today() is read at once.
        const platform::Clock& clock = env.clock ? *env.clock : systemClock;
        first = QDateTime(clock.today(), QTime(DefaultHour, 0), Qt::UTC);
    }
    int days = 1;
    if (a.days) {
        bool ok = false;
        // ok catches text such as "3x"; 0, negatives and counts above MaxDays are refused as well.
        days = a.days->toInt(&ok);
        if (!ok || days < 1 || days > MaxDays)
            return failCommand(err, QStringLiteral("bad number of days '%1': expected 1 to %2")
                                        .arg(*a.days)
                                        .arg(MaxDays));
    }
    // Each line starts from the same UTC moment plus whole days, so no zone change moves a day.
    for (int i = 0; i < days; ++i)
        out << astro::almanacLine(astro::almanacDay(first.addDays(i))) << '\n';
    out.flush();
    return ExitOk;
}

} // namespace app

// --almanac [DATE] [--days N]: the moon, the zodiac sign and the season.
//
// One line per day from DATE (yyyy-mm-dd, at 12:00, or yyyy-mm-ddThh:mm at
// that time; default today at 12:00) for N days (default 1): the date, the
// sign, the season, the Moon's phase angle in degrees (0.0 full, 180.0 new)
// and the lit part of its disc in percent, separated by tabs. The moment is
// taken as it is, with no time-zone correction, as the moon picture takes
// it. No archive is read.
#include "astro/almanac.h"
#include "commandcontext.h"
#include "commands.h"

#include <QTextStream>

namespace cli {
namespace {

constexpr int MaxDays = 36600;
constexpr int DefaultHour = 12;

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
    if (!digitsAt(text, {0, 1, 2, 3, 5, 6, 8, 9}) || text.at(4) != u'-' || text.at(7) != u'-')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    QTime time(DefaultHour, 0);
    if (withTime) {
        if (text.at(10) != u'T' || text.at(13) != u':' || !digitsAt(text, {11, 12, 14, 15}))
            return std::nullopt;
        time = QTime(text.mid(11, 2).toInt(), text.mid(14, 2).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

int printAlmanac(CommandContext& command)
{
    QDateTime first(command.today(), QTime(DefaultHour, 0), Qt::UTC);
    if (!command.operand().isEmpty()) {
        const auto moment = parseMoment(command.operand());
        if (!moment)
            command.refuse(QStringLiteral("bad date '%1': expected yyyy-mm-dd or yyyy-mm-ddThh:mm")
                               .arg(command.operand()));
        first = *moment;
    }
    const int days = command.days(MaxDays);
    for (int i = 0; i < days; ++i)
        command.out() << astro::almanacLine(astro::almanacDay(first.addDays(i))) << '\n';
    return ExitOk;
}

} // namespace cli

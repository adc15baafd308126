// --agenda [DATE] [--days N]: the tasks of the daily view, one line each.
#include "calendar/dayselection.h"
#include "calendar/tasktexts.h"
#include "commandcontext.h"
#include "commands.h"
#include "shared/textutils.h"
#include "store/database.h"
#include "store/query.h"

#include <QTextStream>
#include <numeric>
#include <tuple>
#include <vector>

namespace cli {
namespace {

constexpr int MaxDays = 36600; // a century is more than anyone asks for
const QString AgendaColumns = QStringLiteral("SELECT orario, orario2, flag, id FROM CRarc66 ");

// The rows of a day by start time, end time and description, as the
// statement orders them. The agenda never writes, so an archive that still
// holds one-digit hours of an earlier build ("9 :30") is put in order here.
std::vector<int> inTimeOrder(const store::ResultSet& rows, int from, int to, int description)
{
    std::vector<int> order(size_t(rows.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](int r) {
        return std::tuple(calendar::storedTimeText(rows.text(r, from)),
                          calendar::storedTimeText(rows.text(r, to)), rows.text(r, description));
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// A field of an agenda line: tabs and line breaks would split the line, so
// they become blanks.
QString field(const QString& text)
{
    QString out = shared::flattenLineBreaks(text);
    return out.replace(u'\t', u' ');
}

} // namespace

int printAgenda(CommandContext& command)
{
    const QDate first =
        command.operand().isEmpty() ? command.today() : command.date(command.operand());
    const int days = command.days(MaxDays);
    const QLocale locale = command.locale();
    store::Database& database = command.archive();
    store::Query query(database);
    calendar::tuneForDaySelections(query);
    if (!database.tableExists(QStringLiteral("CRarc66")))
        command.refuse(QStringLiteral("%1 holds no tasks table").arg(command.archiveName()));
    QTextStream& out = command.out();
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        // The daily view's own selection, reading only the columns printed.
        QStringList lines =
            calendar::daySelectionLines(calendar::DaySelection::DailyView, day, locale);
        lines.first() = AgendaColumns;
        query.setSql(lines);
        query.setDate(QStringLiteral("datefull"), day);
        query.open();
        const store::ResultSet& rows = query.rows();
        const int from = rows.columnIndex(QStringLiteral("orario"));
        const int to = rows.columnIndex(QStringLiteral("orario2"));
        const int kind = rows.columnIndex(QStringLiteral("flag"));
        const int description = rows.columnIndex(QStringLiteral("id"));
        const QString date = day.toString(Qt::ISODate);
        for (const int r : inTimeOrder(rows, from, to, description)) {
            out << date << '\t' << field(calendar::storedTimeText(rows.text(r, from))) << '\t'
                << field(calendar::storedTimeText(rows.text(r, to))) << '\t'
                << field(rows.text(r, kind)) << '\t' << field(rows.text(r, description)) << '\n';
        }
    }
    return ExitOk;
}

} // namespace cli

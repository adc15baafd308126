// --report KIND --pdf FILE: the banded reports of the Print menus, as a
// freshly started window lists them, painted by the window library's
// painter without a window.
#include "calendar/dailyview.h"
#include "calendar/sectionlist.h"
#include "calendar/tasktexts.h"
#include "commandcontext.h"
#include "commands.h"
#include "contacts/contactlist.h"
#include "documents/reports.h"
#include "store/database.h"
#include "store/query.h"
#include "store/settings.h"
#include "todo/todolist.h"

#include <QDir>

namespace cli {
namespace {

// The largest day count command.days() may return for --days.
constexpr int MaxDays = 366;

// In the order of documents::ReportKind.
const QStringList Kinds{QStringLiteral("oneshot"), QStringLiteral("yearly"),
                        QStringLiteral("monthly"), QStringLiteral("weekly"),
                        QStringLiteral("plan"),    QStringLiteral("contacts"),
                        QStringLiteral("todo")};

// Builds the contents for one report kind. Today gives one report per day from first, each taken
// from a DailyView refreshed for that date. Contacts and to-do each give one report of their
// unfiltered list, and the other kinds give one section report. Every report then gets the section
// colour from the archive's settings.
std::vector<documents::ReportContent> reportsOf(store::Database& database,
                                                documents::ReportKind kind, const QDate& first,
                                                int days, const QLocale& locale)
{
    using documents::ReportKind;
    std::vector<documents::ReportContent> reports;
    store::Settings settings(database);
    settings.load();
    store::Query list(database);
    switch (kind) {
    case ReportKind::Today: {
        calendar::DailyView plan(database, locale);
        for (int d = 0; d < days; ++d) {
            plan.refresh(first.addDays(d), false);
            reports.push_back(documents::todayReport(plan.rows(), first.addDays(d), locale));
        }
        break;
    }
    case ReportKind::Contacts:
        contacts::openContactList(list, contacts::ContactFilter{});
        reports.push_back(documents::contactsReport(list.rows(), QString()));
        break;
    case ReportKind::ToDo:
        todo::openToDoList(list, todo::ToDoFilter{});
        reports.push_back(documents::toDoReport(list.rows()));
        break;
    default: {
        // Kinds of index 0 to 3 (oneshot, yearly, monthly, weekly) take their section letter from
        // "OYMW" by index; plan, contacts and to-do never reach this branch.
        const QChar letter = QStringLiteral("OYMW").at(int(kind));
        calendar::SectionFilter filter;
        filter.kind = letter;
        filter.descending = calendar::startsDescending(letter);
        calendar::openSectionList(list, filter);
        const calendar::DatePatterns patterns{settings.dataShot(), settings.dataYear(), locale};
        reports.push_back(documents::sectionReport(kind, list.rows(), patterns));
        break;
    }
    }
    for (documents::ReportContent& r : reports)
        r.sectionColour = documents::reportSectionColour(settings, kind);
    return reports;
}

} // namespace

int printReport(CommandContext& command)
{
    using documents::ReportKind;
    // The operand must match an entry of Kinds exactly, and its index becomes the ReportKind;
    // "plan", for example, is index 4.
    const qsizetype kindIndex = Kinds.indexOf(command.operand());
    if (kindIndex < 0)
        command.refuse(QStringLiteral("bad report '%1': expected %2")
                           .arg(command.operand(), Kinds.join(QStringLiteral(", "))));
    const auto kind = ReportKind(kindIndex);
    const std::optional<QString> date = command.value(QStringLiteral("--date"));
    // Without --date the plan starts today; the date text is read by command.date().
    const QDate first = date ? command.date(*date) : command.today();
    const int days = command.days(MaxDays);
    // Giving --date or --days to any report except plan is refused, even though both values have
    // already been read.
    if ((date || command.has(QStringLiteral("--days"))) && kind != ReportKind::Today)
        command.refuse(QStringLiteral("--date and --days go with --report plan"));

    std::vector<documents::ReportContent> reports =
        reportsOf(command.archive(), kind, first, days, command.locale());
    // One timestamp, today's date with the current clock time, is stamped on every report, so each
    // page of a plan covering several days shows the same print time.
    const QDateTime printedAt(command.today(), QTime::currentTime());
    for (documents::ReportContent& r : reports)
        r.printedAt = printedAt;
    const QString file = *command.value(QStringLiteral("--pdf"));
    // An empty text from paintReports means the PDF was written; any other text becomes the
    // refusal, naming the file.
    const QString failure = command.environment().paintReports(reports, file);
    if (!failure.isEmpty())
        command.refuse(
            QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(file), failure));
    return ExitOk;
}

} // namespace cli

/*
 * Writes reports on an archive to a PDF file from the command line, with no window. parse gathers
 * the option values into a ReportLine and keeps only the first error it meets. runReportCommand
 * then checks the kind, date and days, opens the archive with queries made read-only, and refuses
 * an archive that locking turns away. It builds one report per day for "plan" or a single report
 * for every other kind and hands them all to the PDF writer. Each failure goes through failCommand
 * with a message on err; success returns ExitOk.
 */
#include "reportcommand.h"

#include "agenda.h"
#include "calendar/dailyview.h"
#include "calendar/sectionlist.h"
#include "calendar/tasktexts.h"
#include "contacts/contactlist.h"
#include "documents/reports.h"
#include "documents/ui/reportpainter.h"
#include "shared/textutils.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/query.h"
#include "store/settings.h"
#include "store/sqlerror.h"
#include "todo/todolist.h"

#include <QDir>
#include <QTextStream>

namespace app {
namespace {

const QString ReportOption = QStringLiteral("--report");

struct ReportLine
{
    QString kind;
    QString file;
    QString date;
    QString days;
    QString archive;
    QString error;
};

ReportLine parse(const QStringList& arguments)
{
    ReportLine line;
    // Takes the next argument as the value when there is one and it is not itself an option,
    // moving i past it. Otherwise it records "needs a value" (only if no error is held yet) and
    // returns empty, so "--report --pdf a.pdf" fails with "--report needs a value".
    const auto value = [&](qsizetype& i) {
        if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--")))
            return arguments.at(++i);
        if (line.error.isEmpty())
            line.error = arguments.at(i) + QStringLiteral(" needs a value");
        return QString();
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // A repeated option overwrites the value taken earlier.
        if (argument == ReportOption)
            line.kind = value(i);
        else if (argument == QLatin1String("--pdf"))
            line.file = value(i);
        else if (argument == QLatin1String("--date"))
            line.date = value(i);
        else if (argument == QLatin1String("--days"))
            line.days = value(i);
        else if (argument == QLatin1String("--archive"))
            line.archive = value(i);
        else if (line.error.isEmpty())
            line.error = QStringLiteral("unexpected argument '%1'").arg(argument);
    }
    // Only checked when parsing found nothing else wrong, so the first error stays the one
    // reported.
    if (line.error.isEmpty() && line.file.isEmpty())
        line.error = QStringLiteral("--report needs --pdf FILE");
    return line;
}

} // namespace

bool isReportCommand(const QStringList& arguments)
{
    return arguments.contains(ReportOption);
}

int runReportCommand(const QStringList& arguments, QTextStream& err, const QDate& today,
                     const QString& programFolder, const lock::PasswordLine& password)
{
    using documents::ReportKind;
    const ReportLine line = parse(arguments);
    if (!line.error.isEmpty())
        return failCommand(err, line.error + QStringLiteral(" (see --help)"));
    // The index is cast to ReportKind, so this order must follow the enum's order; "plan", at
    // index 4, is the kind compared as ReportKind::Today below.
    static const QStringList kinds{QStringLiteral("oneshot"), QStringLiteral("yearly"),
                                   QStringLiteral("monthly"), QStringLiteral("weekly"),
                                   QStringLiteral("plan"),    QStringLiteral("contacts"),
                                   QStringLiteral("todo")};
    const qsizetype kindIndex = kinds.indexOf(line.kind);
    if (kindIndex < 0)
        return failCommand(err, QStringLiteral("bad report '%1': expected %2")
                                    .arg(line.kind, kinds.join(QStringLiteral(", "))));
    const auto kind = ReportKind(kindIndex);
    QDate first = today;
    if (!line.date.isEmpty()) {
        first = QDate::fromString(line.date, Qt::ISODate);
        // The length test insists on the full form, so "2024-3-5" is refused even if Qt could read
        // it.
        if (line.date.size() != 10 || !first.isValid())
            return failCommand(err,
                               QStringLiteral("bad date '%1': expected yyyy-mm-dd").arg(line.date));
    }
    int days = 1;
    if (!line.days.isEmpty()) {
        bool ok = false;
        days = line.days.toInt(&ok);
        // Both a non-number such as "3x" and a value outside 1 to 366 are refused.
        if (!ok || days < 1 || days > 366)
            return failCommand(
                err, QStringLiteral("bad number of days '%1': expected 1 to 366").arg(line.days));
    }
    // Checked after both values parse, so a malformed date is reported as such even with a wrong
    // kind.
    if ((!line.date.isEmpty() || !line.days.isEmpty()) && kind != ReportKind::Today)
        return failCommand(err, QStringLiteral("--date and --days go with --report plan"));

    const QString path = store::commandLineArchive(line.archive, programFolder);
    if (!store::Database::exists(path))
        return failCommand(err,
                           QStringLiteral("no archive at %1").arg(store::archiveDisplayName(path)));

    std::vector<documents::ReportContent> reports;
    try {
        store::Database database;
        database.open(path);
        store::Query list(database);
        list.setSql({QStringLiteral("PRAGMA query_only = 1")});
        list.execSql();
        // The password given on the command line is used when present; otherwise one is read from
        // standard input. Any non-empty refusal ends the command before anything is read.
        if (const QString refusal = lock::lockedArchiveRefusal(
                database, password ? password : lock::standardInputPassword());
            !refusal.isEmpty())
            return failCommand(err, refusal);
        store::Settings settings(database);
        settings.load();
        const QLocale locale = calendar::taskLocale();
        const calendar::DatePatterns patterns{settings.dataShot(), settings.dataYear(), locale};
        documents::ReportContent report;
        switch (kind) {
        case ReportKind::Today: {
            calendar::DailyView plan(database, locale);
            // One page set per day: "--date 2024-03-30 --days 3" yields reports for 30 and 31
            // March and 1 April.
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
            // Only indexes 0 to 3 (oneshot to weekly) reach this branch, picking 'O', 'Y', 'M' or
            // 'W'.
            const QChar letter = QStringLiteral("OYMW").at(kindIndex);
            calendar::SectionFilter filter;
            filter.kind = letter;
            filter.descending = calendar::startsDescending(letter);
            calendar::openSectionList(list, filter);
            reports.push_back(documents::sectionReport(kind, list.rows(), patterns));
            break;
        }
        }
        for (documents::ReportContent& r : reports) {
            r.sectionColour = documents::reportSectionColour(settings, kind);
            // The print time joins the given date with the current clock time.
            r.printedAt = QDateTime(today, QTime::currentTime());
        }
    } catch (const store::SqlError& error) {
        // Line breaks in the SQL message are flattened so the error stays on one terminal line.
        return failCommand(err, QStringLiteral("cannot read %1: %2")
                                    .arg(store::archiveDisplayName(path),
                                         shared::flattenLineBreaks(error.message())));
    }
    // Runs after the database has gone out of scope; an empty result means the file was written.
    const QString failure = documents::ui::writeReportPdf(reports, line.file);
    if (!failure.isEmpty())
        return failCommand(err, QStringLiteral("cannot write %1: %2")
                                    .arg(QDir::toNativeSeparators(line.file), failure));
    return ExitOk;
}

} // namespace app

/*
 * Answers the organizer's command line without opening the window. runCommandLine first offers the
 * arguments to the interchange, contacts and almanac commands, then parses the agenda, export,
 * help and version options itself. It returns no value when nothing applies, and the caller then
 * starts the window. The agenda prints each requested day's daily-view selection from CRarc66 as
 * tab-separated lines in time order, and the export hands the to-do list or the daily plan to
 * writeExport. Both open the archive read-only and refuse it while it is locked, and every failure
 * becomes one "corvandine:" line on standard error with ExitUsage as the exit code.
 */
#include "agenda.h"

#include "almanaccommand.h"
#include "calendar/dayselection.h"
#include "calendar/tasktexts.h"
#include "contactscommands.h"
#include "exportcommand.h"
#include "interchangecommands.h"
#include "lock/archivegate.h"
#include "platform/clock.h"
#include "shared/textutils.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/query.h"
#include "store/sqlerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>
#include <numeric>
#include <tuple>
#include <vector>

namespace app {
namespace {

// Only the options this parser knows; any other argument lands in CommandLine::others.
const QString AgendaOption = QStringLiteral("--agenda");
const QString DaysOption = QStringLiteral("--days");
const QString ArchiveOption = QStringLiteral("--archive");
const QString HelpOption = QStringLiteral("--help");
const QString VersionOption = QStringLiteral("--version");
const QString ExportOption = QStringLiteral("--export");
const QString DateOption = QStringLiteral("--date");

// Upper bound for --days, checked in printAgenda.
constexpr int MaxDays = 36600; // a century is more than anyone asks for
// Replaces the first line of the daily view's selection in printAgenda, so only the four columns
// printed are read; printAgenda looks them up again by these names.
const QString AgendaColumns = QStringLiteral("SELECT orario, orario2, flag, id FROM CRarc66 ");

// The rows of a day by start time, end time and description, as the
// statement orders them. The agenda never writes, so an archive that still
// holds one-digit hours of an earlier build ("9 :30") is put in order here.
std::vector<int> inTimeOrder(const store::ResultSet& rows, int from, int to, int description)
{
    // Sorts row indexes and leaves the result set untouched: order starts as 0, 1, 2 ... and is
    // rearranged by the key.
    std::vector<int> order(size_t(rows.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    // storedTimeText normalizes both times before they are compared; the description only breaks
    // ties between equal times.
    const auto key = [&](int r) {
        return std::tuple(calendar::storedTimeText(rows.text(r, from)),
                          calendar::storedTimeText(rows.text(r, to)), rows.text(r, description));
    };
    // stable_sort keeps the statement's own order for rows whose three keys are equal.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// What parse() gathers; the runners read it after the whole argument list has been seen.
struct CommandLine
{
    bool agenda = false;
    bool help = false;
    bool version = false;
    std::optional<QString> date;
    std::optional<QString> days;
    std::optional<QString> archive;
    std::optional<ExportKind> exportKind;
    QString exportFile;
    std::optional<QString> exportDate;
    QStringList others;
    QString error;

    // Only a field that selects a command, or an error, counts. "--archive DIR" alone, or unknown
    // arguments, leave this false, and the window starts with them.
    bool handled() const
    {
        return agenda || help || version || days || exportKind || exportDate || !error.isEmpty();
    }
};

bool isOption(const QString& argument)
{
    // Any argument starting with "--" is never taken as a value; "-5" is, so "--days -5" reaches
    // printAgenda and fails there because it is below 1.
    return argument.startsWith(QLatin1String("--"));
}

CommandLine parse(const QStringList& arguments)
{
    CommandLine line;
    // Takes the next argument as the option's value and advances i past it; if no value follows,
    // it records the error and leaves i in place.
    const auto valueOf = [&](qsizetype& i, const QString& option) -> std::optional<QString> {
        if (i + 1 < arguments.size() && !isOption(arguments.at(i + 1)))
            return arguments.at(++i);
        line.error = option + QStringLiteral(" needs a value");
        return std::nullopt;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == AgendaOption) {
            line.agenda = true;
            // The date after --agenda is optional, so a following option is left for the loop.
            if (i + 1 < arguments.size() && !isOption(arguments.at(i + 1)))
                line.date = arguments.at(++i);
        } else if (argument == DaysOption) {
            // An empty string rather than no value keeps --days present, so the later check
            // "--days goes with --agenda" still sees it.
            line.days = valueOf(i, DaysOption).value_or(QString());
        } else if (argument == ArchiveOption) {
            line.archive = valueOf(i, ArchiveOption);
        } else if (argument == ExportOption) {
            // --export needs two values that are not options.
            const bool complete = i + 2 < arguments.size() && !isOption(arguments.at(i + 1)) &&
                                  !isOption(arguments.at(i + 2));
            if (!complete) {
                line.error = QStringLiteral("--export needs what (todo or plan) and a file");
                line.exportKind = ExportKind::ToDo;
                // Parsing stops at an incomplete --export; the error already set makes handled()
                // true.
                break;
            }
            const QString what = arguments.at(++i);
            line.exportFile = arguments.at(++i);
            if (what == QLatin1String("todo"))
                line.exportKind = ExportKind::ToDo;
            else if (what == QLatin1String("plan"))
                line.exportKind = ExportKind::Plan;
            else
                line.error =
                    QStringLiteral("bad export '%1': expected todo, plan or contacts").arg(what);
        } else if (argument == DateOption) {
            line.exportDate = valueOf(i, DateOption).value_or(QString());
        } else if (argument == HelpOption) {
            line.help = true;
        } else if (argument == VersionOption) {
            line.version = true;
        } else {
            line.others.append(argument);
        }
    }
    // Each check runs only while no error exists, so the first problem found is the one reported.
    if (line.error.isEmpty() && line.days && !line.agenda)
        line.error = QStringLiteral("--days goes with --agenda");
    if (line.error.isEmpty() && line.agenda && line.exportKind)
        line.error = QStringLiteral("--agenda and --export go one at a time");
    if (line.error.isEmpty() && line.exportDate && line.exportKind != ExportKind::Plan)
        line.error = QStringLiteral("--date goes with --export plan");
    // The agenda and the exports accept no stray arguments; without either one, leftovers go to
    // the window through programArguments().
    if (line.error.isEmpty() && (line.agenda || line.exportKind) && !line.others.isEmpty())
        line.error = QStringLiteral("unexpected argument '%1'").arg(line.others.first());
    return line;
}

QString usage()
{
    return QStringLiteral(
        "Usage: corvandine [--archive DIR]\n"
        "       corvandine --agenda [DATE] [--days N] [--archive DIR]\n"
        "       corvandine --export todo FILE [--archive DIR]\n"
        "       corvandine --export plan FILE [--date DATE] [--archive DIR]\n"
        "       corvandine --export contacts FILE [--layout complete|chopped] [--archive DIR]\n"
        "       corvandine --import contacts FILE [--mode skip|update|new|integrate]\n"
        "                  [--delete-all] [--group NAME] [--delimiter C] [--archive DIR]\n"
        "       corvandine --export ics FILE [--include-suspended] [--archive DIR]\n"
        "       corvandine --import ics FILE [--archive DIR]\n"
        "       corvandine --export vcf FILE [--vcard 3.0|4.0] [--archive DIR]\n"
        "       corvandine --import vcf FILE [--mode skip|update|new|integrate]\n"
        "                  [--archive DIR]\n"
        "       corvandine --report KIND --pdf FILE [--date DATE] [--days N] [--archive DIR]\n"
        "       corvandine --almanac [DATE] [--days N]\n"
        "       corvandine --help | --version\n"
        "\n"
        "Without options the organizer window starts.\n"
        "\n"
        "  --agenda [DATE]  print the tasks of DATE (yyyy-mm-dd, default today) as the\n"
        "                   Today tab lists them, suspended tasks left out: one line per\n"
        "                   task with date, start, end, kind (O, W, M, Y) and\n"
        "                   description, separated by tabs\n"
        "  --days N         print N days from DATE on (default 1)\n"
        "  --export todo FILE\n"
        "                   write the to-do list to FILE as the To Do tab's Export\n"
        "                   does, every entry, highest priority first\n"
        "  --export plan FILE\n"
        "                   write the daily plan of --date DATE (default today) to\n"
        "                   FILE as the Today tab's Export does, suspended tasks\n"
        "                   left out\n"
        "  --export contacts FILE\n"
        "                   write every contact to FILE as the Contacts tab's Export\n"
        "                   does, in the complete (default) or the chopped layout\n"
        "  --import contacts FILE\n"
        "                   read contacts from FILE, whose first line names the\n"
        "                   columns as the complete export does (Name, Company, Phone,\n"
        "                   Mobile, Skype, Fax, E-mail, Web, Address, Note, Group);\n"
        "                   --mode as the Contacts tab's import (default skip),\n"
        "                   --delete-all empties the address book first, --group adds\n"
        "                   NAME to every imported contact's group, --delimiter C\n"
        "                   separates the fields (default \";\")\n"
        "  --export ics FILE\n"
        "                   write the tasks to the iCalendar file FILE, which other\n"
        "                   calendars expand to the days the Today tab shows them\n"
        "                   on; suspended tasks only with --include-suspended\n"
        "  --import ics FILE\n"
        "                   add the events of FILE as tasks; events no task can\n"
        "                   hold are listed with the reason, events imported\n"
        "                   before are not added again\n"
        "  --export vcf FILE\n"
        "                   write every contact to FILE as vCard 4.0 (--vcard 3.0\n"
        "                   for older phones)\n"
        "  --import vcf FILE\n"
        "                   read the vCards (2.1, 3.0 or 4.0) of FILE; --mode as\n"
        "                   for --import contacts\n"
        "  --report KIND --pdf FILE\n"
        "                   print the report of the Print menus to the PDF file FILE\n"
        "                   (A4, no printer needed); KIND is plan, oneshot, weekly,\n"
        "                   monthly, yearly, contacts or todo; the plan is the Today\n"
        "                   list of --date DATE (default today), --days N days from\n"
        "                   it, each on pages of its own\n"
        "  --almanac [DATE] print the zodiac sign, the season, the Moon's phase angle\n"
        "                   (0 full, 180 new) and its lit part in percent for DATE\n"
        "                   (yyyy-mm-dd at 12:00, or yyyy-mm-ddThh:mm; default\n"
        "                   today), --days N days from it; no archive is read\n"
        "  --archive DIR    use the archive in folder DIR\n"
        "  --help           show this text\n"
        "  --version        show the version\n"
        "\n"
        "The agenda and the exports only read the archive; an import writes all of its\n"
        "contacts or, on any error, none. An archive the window opens locked is read\n"
        "only when its password comes as one line on standard input, for example\n"
        "  corvandine --agenda < password-file\n"
        "Exit codes: 0 done, 2 bad option, date or file, archive missing, unreadable\n"
        "or locked, file not written.\n");
}

// Returns no value for any text that is not exactly ten characters in yyyy-mm-dd form, or that
// names a day that does not exist.
std::optional<QDate> parseDate(const QString& text)
{
    // yyyy-mm-dd exactly: digits where digits belong, dashes between.
    if (text.size() != 10)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        // Positions 4 and 7 must be dashes and every other position a digit, so signs, blanks and
        // other forms are rejected before Qt's parser sees the text.
        if (dash ? text.at(i) != u'-' : !(text.at(i) >= u'0' && text.at(i) <= u'9'))
            return std::nullopt;
    }
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // A day such as the thirtieth of February passes the character check and is refused here.
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A field of an agenda line: tabs and line breaks would split the line, so
// they become blanks.
QString field(const QString& text)
{
    // Line breaks are flattened first, and then each tab becomes a blank.
    QString out = shared::flattenLineBreaks(text);
    return out.replace(u'\t', u' ');
}

QString archiveFilePath(const CommandLine& line, const CommandLineEnvironment& env)
{
    // No --archive gives an empty string, and commandLineArchive then decides the path from the
    // program folder.
    return store::commandLineArchive(line.archive.value_or(QString()), env.programFolder);
}

// Opens the archive so that the engine itself refuses any change for the
// rest of the run.
void openReadOnly(store::Database& database, store::Query& query, const QString& path)
{
    database.open(path);
    // Issued right after opening, on the same query the caller reuses, before the lock check or
    // any selection runs.
    query.setSql({QStringLiteral("PRAGMA query_only = 1")});
    query.execSql();
}

// Empty when the archive may be read; see lock::lockedArchiveRefusal().
QString lockRefusal(store::Database& database, const CommandLineEnvironment& env)
{
    // A password supplied in env is used first; otherwise the line read from standard input, as
    // usage() describes.
    return lock::lockedArchiveRefusal(database,
                                      env.password ? env.password : lock::standardInputPassword());
}

int cannotRead(QTextStream& err, const QString& path, const store::SqlError& error)
{
    // One line naming the archive, the error's class and its message, with line breaks flattened;
    // the exit code is the one failCommand returns.
    return failCommand(err, QStringLiteral("cannot read %1: %2: %3")
                                .arg(store::archiveDisplayName(path), error.className(),
                                     shared::flattenLineBreaks(error.message())));
}

int printAgenda(const CommandLine& line, QTextStream& out, QTextStream& err,
                const CommandLineEnvironment& env)
{
    // A clock in env takes the place of the system clock, so "today" can be fixed.
    const platform::SystemClock systemClock;
    const platform::Clock& clock = env.clock ? *env.clock : systemClock;
    QDate first = clock.today();
    if (line.date) {
        const auto date = parseDate(*line.date);
        if (!date)
            return failCommand(
                err, QStringLiteral("bad date '%1': expected yyyy-mm-dd").arg(*line.date));
        first = *date;
    }
    int days = 1;
    if (line.days) {
        bool ok = false;
        days = line.days->toInt(&ok);
        // Text that is not a whole number fails on ok; 0 or anything above MaxDays fails on the
        // range.
        if (!ok || days < 1 || days > MaxDays)
            return failCommand(err, QStringLiteral("bad number of days '%1': expected 1 to %2")
                                        .arg(*line.days)
                                        .arg(MaxDays));
    }

    const QString path = archiveFilePath(line, env);
    // Checked before anything is opened, so a missing archive gets its own message.
    if (!store::Database::exists(path))
        return failCommand(err,
                           QStringLiteral("no archive at %1").arg(store::archiveDisplayName(path)));

    const QLocale locale = env.locale.value_or(calendar::taskLocale());
    try {
        store::Database database;
        store::Query query(database);
        openReadOnly(database, query, path);
        // The lock is checked before the tables are looked at or tuned, so nothing is read from a
        // locked archive.
        if (const QString refusal = lockRefusal(database, env); !refusal.isEmpty())
            return failCommand(err, refusal);
        calendar::tuneForDaySelections(query);
        // An archive without CRarc66 is refused with a message rather than failing inside the
        // selection.
        if (!database.tableExists(QStringLiteral("CRarc66")))
            return failCommand(
                err,
                QStringLiteral("%1 holds no tasks table").arg(store::archiveDisplayName(path)));
        for (int i = 0; i < days; ++i) {
            const QDate day = first.addDays(i);
            // The daily view's own selection, reading only the columns printed.
            QStringList lines =
                calendar::daySelectionLines(calendar::DaySelection::DailyView, day, locale);
            // Relies on daySelectionLines() putting its column list on the first line.
            lines.first() = AgendaColumns;
            query.setSql(lines);
            // The selection's day is bound to its datefull parameter for each day in turn.
            query.setDate(QStringLiteral("datefull"), day);
            query.open();
            const store::ResultSet& rows = query.rows();
            const int from = rows.columnIndex(QStringLiteral("orario"));
            const int to = rows.columnIndex(QStringLiteral("orario2"));
            const int kind = rows.columnIndex(QStringLiteral("flag"));
            const int description = rows.columnIndex(QStringLiteral("id"));
            const QString date = day.toString(Qt::ISODate);
            // One line per task: ISO date, start, end, kind and description, separated by tabs,
            // each passed through field() so a stored tab or line break cannot split the line.
            for (const int r : inTimeOrder(rows, from, to, description)) {
                out << date << '\t' << field(calendar::storedTimeText(rows.text(r, from))) << '\t'
                    << field(calendar::storedTimeText(rows.text(r, to))) << '\t'
                    << field(rows.text(r, kind)) << '\t' << field(rows.text(r, description))
                    << '\n';
            }
        }
    } catch (const store::SqlError& error) {
        // Any SqlError from opening, the lock check or a selection ends the run; days already
        // printed stay in out.
        return cannotRead(err, path, error);
    }
    // out is flushed only when every day has been printed.
    out.flush();
    return ExitOk;
}

int exportFile(const CommandLine& line, QTextStream& err, const CommandLineEnvironment& env)
{
    const platform::SystemClock systemClock;
    const platform::Clock& clock = env.clock ? *env.clock : systemClock;
    // The plan's day defaults to today; parse() has already made sure --date only comes with
    // --export plan.
    QDate day = clock.today();
    if (line.exportDate) {
        const auto date = parseDate(*line.exportDate);
        if (!date)
            return failCommand(
                err, QStringLiteral("bad date '%1': expected yyyy-mm-dd").arg(*line.exportDate));
        day = *date;
    }
    const QString path = archiveFilePath(line, env);
    if (!store::Database::exists(path))
        return failCommand(err,
                           QStringLiteral("no archive at %1").arg(store::archiveDisplayName(path)));
    try {
        store::Database database;
        store::Query query(database);
        openReadOnly(database, query, path);
        if (const QString refusal = lockRefusal(database, env); !refusal.isEmpty())
            return failCommand(err, refusal);
        // writeExport returns failure text, and an empty string means the file was written.
        const QString failure = writeExport(database, *line.exportKind, line.exportFile, day,
                                            env.locale.value_or(calendar::taskLocale()));
        if (!failure.isEmpty())
            return failCommand(err, shared::flattenLineBreaks(failure));
    } catch (const store::SqlError& error) {
        return cannotRead(err, path, error);
    }
    return ExitOk;
}

} // namespace

// Every failure goes through here, prefixed with "corvandine:" and on one line, and returns
// ExitUsage, the one failure exit code that usage() lists.
int failCommand(QTextStream& err, const QString& message)
{
    err << "corvandine: " << shared::flattenLineBreaks(message) << '\n';
    err.flush();
    return ExitUsage;
}

std::optional<int> runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                                  const CommandLineEnvironment& env)
{
    // A report paints: the window library runs it, on Qt's GUI module.
    if (arguments.contains(QStringLiteral("--report")))
        return std::nullopt;
    // Each of these runners answers only its own commands and returns no value otherwise, so the
    // first one that recognizes the arguments decides.
    if (const auto code = runInterchangeCommand(arguments, out, err, env))
        return code;
    if (const auto code = runContactsCommand(arguments, out, err, env))
        return code;
    if (const auto code = runAlmanacCommand(arguments, out, err, env))
        return code;
    const CommandLine line = parse(arguments);
    // No value here means the command line belongs to the window.
    if (!line.handled())
        return std::nullopt;
    // An error is reported before --help or --version are looked at, whatever their order on the
    // line.
    if (!line.error.isEmpty())
        return failCommand(err, line.error + QStringLiteral(" (see --help)"));
    if (line.help) {
        out << usage();
        out.flush();
        return ExitOk;
    }
    if (line.version) {
        out << "Corvandine Organizer " << CORVANDINE_VERSION << '\n';
        out.flush();
        return ExitOk;
    }
    // An export takes precedence; parse() has already refused it together with --agenda.
    if (line.exportKind)
        return exportFile(line, err, env);
    return printAgenda(line, out, err, env);
}

std::optional<int> runCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    // argv[0], the program itself, is skipped; the other arguments are decoded with the local
    // 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Decided before any application object exists, so that the window's
    // application can still be created when the command line is not ours.
    if (!parse(arguments).handled() && !isContactsCommand(arguments) &&
        !isInterchangeCommand(arguments) && !isAlmanacCommand(arguments))
        return std::nullopt;
    // No application object at all: building one costs more than answering
    // a day's agenda. The name still places the per-user archive folder.
    QCoreApplication::setApplicationName(QStringLiteral("Corvandine Organizer"));
    // Both streams write straight to the process's standard output and error.
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(arguments, out, err);
}

std::optional<QString> archiveOverride(const QStringList& arguments)
{
    // No value when --archive is absent or came without a value.
    return parse(arguments).archive;
}

QStringList programArguments(const QStringList& arguments)
{
    // The arguments this parser does not know, kept in their original order, for the window to
    // use.
    return parse(arguments).others;
}

} // namespace app

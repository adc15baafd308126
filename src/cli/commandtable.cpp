/*
 * Holds the table of commands that the parser and --help read. Each row gives an option, an
 * optional word, an operand, its options, its archive use and the function that runs it, and
 * renders its own usage text from those fields. The table is built on the first commandTable()
 * call and kept for the run. Separately, Qt's own window options are recognized by name, so that
 * arguments meant for a window start can be told apart from commands.
 */
#include "commandtable.h"

#include "commands.h"

namespace cli {
namespace {

// Shared by several rows so that every export and import spells its option the same way; rows
// sharing "--export" or "--import" are told apart by their word.
const QString File = QStringLiteral("FILE");
const QString Export = QStringLiteral("--export");
const QString Import = QStringLiteral("--import");

// Days and Date are listed by several rows, so a change here changes each command that uses them.
const OptionSpec Days{.name = QStringLiteral("--days"), .value = QStringLiteral("N")};
const OptionSpec Date{.name = QStringLiteral("--date"), .value = QStringLiteral("DATE")};
// The order of the choices matters: choice() returns the index, which importContacts casts to
// contacts::ImportMode, so skip is 0 and integrate is 3.
const OptionSpec ImportMode{.name = QStringLiteral("--mode"),
                            .choices = {QStringLiteral("skip"), QStringLiteral("update"),
                                        QStringLiteral("new"), QStringLiteral("integrate")},
                            .noun = QStringLiteral("mode")};

// Rows use designated initializers, which must follow CommandSpec's field order; a row that leaves
// out archive gets ArchiveUse::None and so has no --archive in its usage. Row order is the order
// --help lists.
std::vector<CommandSpec> buildTable()
{
    // The --report row is the only one with paints set and the only one with a required option;
    // --almanac, --help and --version leave archive at None.
    return {
        {.option = QStringLiteral("--agenda"),
         .operand = QStringLiteral("[DATE]"),
         .options = {Days},
         .archive = ArchiveUse::Read,
         .help = QStringLiteral(
             "print the tasks of DATE (yyyy-mm-dd, default today) as the Today tab lists them, "
             "suspended tasks left out: one line per task with date, start, end, kind (O, W, M, "
             "Y) and description, separated by tabs; --days N prints N days from DATE on "
             "(default 1)"),
         .run = printAgenda},
        {.option = Export,
         .word = QStringLiteral("todo"),
         .operand = File,
         .archive = ArchiveUse::Read,
         .help = QStringLiteral("write the to-do list to FILE as the To Do tab's Export does, "
                                "every entry, highest priority first"),
         .run = exportToDo},
        {.option = Export,
         .word = QStringLiteral("plan"),
         .operand = File,
         .options = {Date},
         .archive = ArchiveUse::Read,
         .help = QStringLiteral("write the daily plan of --date DATE (default today) to FILE as "
                                "the Today tab's Export does, suspended tasks left out"),
         .run = exportPlan},
        {.option = Export,
         .word = QStringLiteral("contacts"),
         .operand = File,
         .options = {{.name = QStringLiteral("--layout"),
                      .choices = {QStringLiteral("complete"), QStringLiteral("chopped")},
                      .noun = QStringLiteral("layout")}},
         .archive = ArchiveUse::Read,
         .help = QStringLiteral("write every contact to FILE as the Contacts tab's Export does, "
                                "in the complete (default) or the chopped layout"),
         .run = exportContacts},
        {.option = Import,
         .word = QStringLiteral("contacts"),
         .operand = File,
         .options = {ImportMode,
                     {.name = QStringLiteral("--delete-all")},
                     {.name = QStringLiteral("--group"), .value = QStringLiteral("NAME")},
                     {.name = QStringLiteral("--delimiter"), .value = QStringLiteral("C")}},
         .archive = ArchiveUse::Write,
         .help = QStringLiteral(
             "read contacts from FILE, whose first line names the columns as the complete "
             "export does (Name, Company, Phone, Mobile, Skype, Fax, E-mail, Web, Address, "
             "Note, Group); --mode as the Contacts tab's import (default skip), --delete-all "
             "empties the address book first, --group adds NAME to every imported contact's "
             "group, --delimiter C separates the fields (default \";\")"),
         .run = importContacts},
        {.option = Export,
         .word = QStringLiteral("ics"),
         .operand = File,
         .options = {{.name = QStringLiteral("--include-suspended")}},
         .archive = ArchiveUse::Read,
         .help = QStringLiteral("write the tasks to the iCalendar file FILE, which other "
                                "calendars expand to the days the Today tab shows them on; "
                                "suspended tasks only with --include-suspended"),
         .run = exportIcs},
        {.option = Import,
         .word = QStringLiteral("ics"),
         .operand = File,
         .archive = ArchiveUse::Write,
         .help = QStringLiteral("add the events of FILE as tasks; events no task can hold are "
                                "listed with the reason, events imported before are not added "
                                "again"),
         .run = importIcs},
        {.option = Export,
         .word = QStringLiteral("vcf"),
         .operand = File,
         .options = {{.name = QStringLiteral("--vcard"),
                      .choices = {QStringLiteral("3.0"), QStringLiteral("4.0")},
                      .noun = QStringLiteral("vCard version")}},
         .archive = ArchiveUse::Read,
         .help = QStringLiteral(
             "write every contact to FILE as vCard 4.0 (--vcard 3.0 for older phones)"),
         .run = exportVcf},
        {.option = Import,
         .word = QStringLiteral("vcf"),
         .operand = File,
         .options = {ImportMode},
         .archive = ArchiveUse::Write,
         .help = QStringLiteral(
             "read the vCards (2.1, 3.0 or 4.0) of FILE; --mode as for --import contacts"),
         .run = importVcf},
        {.option = QStringLiteral("--report"),
         .operand = QStringLiteral("KIND"),
         .options = {{.name = QStringLiteral("--pdf"), .value = File, .required = true},
                     Date,
                     Days},
         .archive = ArchiveUse::Read,
         .paints = true,
         .help = QStringLiteral(
             "print the report of the Print menus to the PDF file FILE (A4, no printer "
             "needed); KIND is plan, oneshot, weekly, monthly, yearly, contacts or todo; the "
             "plan is the Today list of --date DATE (default today), --days N days from it, "
             "each on pages of its own"),
         .run = printReport},
        {.option = QStringLiteral("--almanac"),
         .operand = QStringLiteral("[DATE]"),
         .options = {Days},
         .help = QStringLiteral(
             "print the zodiac sign, the season, the Moon's phase angle (0 full, 180 new) and "
             "its lit part in percent for DATE (yyyy-mm-dd at 12:00, or yyyy-mm-ddThh:mm; "
             "default today), --days N days from it; no archive is read"),
         .run = printAlmanac},
        {.option = QStringLiteral("--help"),
         .help = QStringLiteral("show this text"),
         .run = printHelp},
        {.option = QStringLiteral("--version"),
         .help = QStringLiteral("show the version"),
         .run = printVersion},
    };
}

// Choices take precedence over the value name: --mode renders as "--mode
// skip|update|new|integrate", --days as "--days N", and a switch such as --delete-all as its bare
// name.
QString optionUsage(const OptionSpec& option)
{
    const QString value =
        option.choices.isEmpty() ? option.value : option.choices.join(QLatin1Char('|'));
    return value.isEmpty() ? option.name : option.name + u' ' + value;
}

// Qt's own options of a window start, which it takes with one dash or two.
struct WindowOption
{
    // Compared exactly and case-sensitively with the argument once its dashes and any "=value" are
    // dropped.
    const char* name;
    // Whether the option takes a value, which comes from the next argument unless one is attached
    // with '='.
    bool value;
};
// Options with a value come first, then the switches; windowOption returns pointers into this
// array, which lives for the whole run.
constexpr WindowOption WindowOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"name", true},
    {"title", true},           {"geometry", true},
    {"visual", true},          {"style", true},
    {"stylesheet", true},      {"qmljsdebugger", false},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"testability", false},
};

const WindowOption* windowOption(const QString& argument)
{
    // An argument without a leading dash is an operand or a value, never a window option.
    if (!argument.startsWith(u'-'))
        return nullptr;
    // One dash or two are stripped, so "-style" and "--style" both become "style"; a lone "-"
    // becomes empty and matches nothing.
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // "-style=fusion" carries its value.
    name = name.section(u'=', 0, 0);
    // A linear scan over the array; the first exact name match wins.
    for (const WindowOption& option : WindowOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

} // namespace

// --agenda has no word, so its name is the option alone; an export row yields, for example,
// "--export plan".
QString CommandSpec::name() const
{
    return word.isEmpty() ? option : option + u' ' + word;
}

// Required options belong to the head: the report row gives "--report KIND --pdf FILE".
QString CommandSpec::head() const
{
    QString head = operand.isEmpty() ? name() : name() + u' ' + operand;
    for (const OptionSpec& o : options) {
        if (o.required)
            head += u' ' + optionUsage(o);
    }
    return head;
}

// Optional options follow in brackets, in row order, and " [--archive DIR]" is added for any
// command that reads or writes the archive, as in "--agenda [DATE] [--days N] [--archive DIR]".
QString CommandSpec::usage() const
{
    QString usage = head();
    for (const OptionSpec& o : options) {
        if (!o.required)
            usage += QStringLiteral(" [") + optionUsage(o) + u']';
    }
    if (archive != ArchiveUse::None)
        usage += QStringLiteral(" [--archive DIR]");
    return usage;
}

// Returns nullptr when the row lists no such name, which choice() turns into -1.
const OptionSpec* CommandSpec::findOption(const QString& name) const
{
    for (const OptionSpec& o : options) {
        if (o.name == name)
            return &o;
    }
    return nullptr;
}

const std::vector<CommandSpec>& commandTable()
{
    // A function-local static is initialized once, on first use, with thread-safe initialization;
    // the reference, and the OptionSpec pointers handed out from it, stay valid for the program's
    // life.
    static const std::vector<CommandSpec> table = buildTable();
    return table;
}

bool isWindowOption(const QString& argument)
{
    return windowOption(argument) != nullptr;
}

bool windowOptionTakesValue(const QString& argument)
{
    const WindowOption* option = windowOption(argument);
    // The next argument is needed only when the option takes a value and none is attached: "-style
    // fusion" takes the next argument, "-style=fusion" does not, and "-reverse" never does.
    return option && option->value && !argument.contains(u'=');
}

} // namespace cli

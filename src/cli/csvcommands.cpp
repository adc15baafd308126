// The comma-separated files of the Export and Import buttons: the to-do
// list, the daily plan and the address book.
#include "calendar/dailyplanexport.h"
#include "commandcontext.h"
#include "commands.h"
#include "contacts/contactexport.h"
#include "contacts/contactimport.h"
#include "contacts/contactlist.h"
#include "shared/csvwriter.h"
#include "shared/utf8text.h"
#include "store/database.h"
#include "store/query.h"
#include "todo/todoexport.h"
#include "todo/todolist.h"

#include <QDir>
#include <QTextStream>

namespace cli {
namespace {

// Used only in messages, so refusals show the path with the platform's separators, while the file
// itself is opened with the operand as given.
QString nativeFile(const CommandContext& command)
{
    return QDir::toNativeSeparators(command.operand());
}

// The archive, refused when it lacks the table of the list it is asked for.
store::Database& archiveWith(CommandContext& command, const char* table, const char* list)
{
    // The archive is opened first, so a missing, unreadable or locked archive is refused before
    // the table is checked.
    store::Database& database = command.archive();
    if (!database.tableExists(QLatin1String(table)))
        command.refuse(QStringLiteral("%1 holds no %2 table")
                           .arg(QDir::toNativeSeparators(database.path()), QLatin1String(list)));
    return database;
}

// Every CSV command ends here; a refusal after the archive was opened still throws, so the command
// reports nothing as exported.
void writeCsv(CommandContext& command, const shared::CsvTable& rows)
{
    // writeCsvFile reports a failure as text; an empty string means the file was written.
    const QString failure = shared::writeCsvFile(command.operand(), rows);
    if (!failure.isEmpty())
        command.refuse(QStringLiteral("cannot write %1: %2").arg(nativeFile(command), failure));
}

} // namespace

int exportToDo(CommandContext& command)
{
    // An empty filter lists every entry of the to-do table.
    store::Query list(archiveWith(command, "CRtod63", "to-do"));
    todo::openToDoList(list, todo::ToDoFilter{});
    writeCsv(command, todo::toDoTable(list.rows()));
    return ExitOk;
}

int exportPlan(CommandContext& command)
{
    const std::optional<QString> date = command.value(QStringLiteral("--date"));
    // --date goes through the strict yyyy-mm-dd check; when it is absent, the context's today is
    // used.
    const QDate day = date ? command.date(*date) : command.today();
    store::Database& database = archiveWith(command, "CRarc66", "tasks");
    writeCsv(command, calendar::dailyPlanTable(database, day, command.locale(), false));
    return ExitOk;
}

int exportContacts(CommandContext& command)
{
    // An absent --layout compares unequal to "chopped", so Complete is the default and only
    // "chopped" picks the other layout.
    const auto layout = command.value(QStringLiteral("--layout")) == QLatin1String("chopped")
                            ? contacts::ExportLayout::Chopped
                            : contacts::ExportLayout::Complete;
    store::Query list(command.archive());
    contacts::openContactList(list, contacts::ContactFilter{});
    const QString error =
        contacts::writeContactExport(command.operand(), contacts::exportHeader(layout),
                                     contacts::exportRows(list.rows(), layout));
    if (!error.isEmpty())
        command.refuse(QStringLiteral("cannot write %1: %2").arg(nativeFile(command), error));
    command.out() << "Contacts exported: " << list.recordCount() << '\n';
    return ExitOk;
}

int importContacts(CommandContext& command)
{
    contacts::ImportOptions options;
    options.skipFirstLine = true; // the first line names the columns
    // choice() is -1 when --mode is absent; clamping to 0 gives the first choice, skip, which is
    // the default the help text names.
    options.mode = contacts::ImportMode(std::max(0, command.choice(QStringLiteral("--mode"))));
    options.deleteAll = command.has(QStringLiteral("--delete-all"));
    if (const std::optional<QString> group = command.value(QStringLiteral("--group"))) {
        // A name of blanks only is refused rather than adding an empty group to each contact.
        if (group->trimmed().isEmpty())
            command.refuse(QStringLiteral("--group needs a name (see --help)"));
        options.addGroup = true;
        options.assignedGroup = *group;
    }
    QChar delimiter = u';';
    if (const std::optional<QString> given = command.value(QStringLiteral("--delimiter"))) {
        // Exactly one character is accepted, and neither a double quote nor a line break: ",",
        // "\t" and "|" pass, while "" and ";;" are refused.
        if (given->size() != 1 || *given == u"\"" || *given == u"\r" || *given == u"\n")
            command.refuse(QStringLiteral("bad delimiter '%1': expected one character other "
                                          "than a double quote (see --help)")
                               .arg(*given));
        delimiter = given->front();
    }
    // The archive is opened before the file is read, so a missing archive is refused before a bad
    // file.
    store::Database& database = command.archive();
    const contacts::CsvDocument doc = contacts::readContactsFile(command.operand(), delimiter);
    if (!doc.ok())
        command.refuse(nativeFile(command) + QStringLiteral(": ") + doc.error);
    // An empty file leaves the header empty; it maps no Name column and is refused below.
    const QStringList header = doc.records.isEmpty() ? QStringList() : doc.records.front().fields;
    contacts::ImportMapping mapping = contacts::headerMapping(header);
    // The layouts of other address books map themselves too.
    if (!mapping.maps(contacts::ImportField::Name))
        mapping = contacts::knownLayoutMapping(header).value_or(mapping);
    if (!mapping.maps(contacts::ImportField::Name))
        command.refuse(
            QStringLiteral("%1: the first line names no \"Name\" column").arg(nativeFile(command)));
    const contacts::ImportResult result =
        contacts::importContacts(database, doc.records, mapping, options);
    command.out() << "Contacts imported or updated: " << result.written << '\n';
    // A carriage return in the notice becomes a blank so that the notice prints as one line.
    if (doc.cutShort)
        command.out() << shared::cutShortMessage(nativeFile(command)).replace(u'\r', u' ') << '\n';
    return ExitOk;
}

} // namespace cli

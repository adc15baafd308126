// Calendar and address-book files of other programs: iCalendar and vCards,
// out and in.
#include "calendar/icalexport.h"
#include "calendar/icalimport.h"
#include "commandcontext.h"
#include "commands.h"
#include "contacts/contactlist.h"
#include "contacts/vcardtransfer.h"
#include "shared/textutils.h"
#include "store/database.h"
#include "store/query.h"

#include <QDir>
#include <QTextStream>

namespace cli {
namespace {

// The operand with the platform's separators, used only in messages; the commands themselves hand
// command.operand() unchanged to the writers and importers.
QString nativeFile(const CommandContext& command)
{
    return QDir::toNativeSeparators(command.operand());
}

// An empty failure text means the file was written; any other text is the writer's reason and is
// passed to refuse() after the file's name.
void refuseUnwritten(const CommandContext& command, const QString& failure)
{
    if (!failure.isEmpty())
        command.refuse(QStringLiteral("cannot write %1: %2").arg(nativeFile(command), failure));
}

// An import's report, or its one line when the file could not be taken.
int report(CommandContext& command, const QString& error, const QString& report)
{
    // A non-empty error goes to refuse() behind the file's name; otherwise the importer's report
    // text is printed as one line and the command ends with ExitOk.
    if (!error.isEmpty())
        command.refuse(nativeFile(command) + QStringLiteral(": ") + error);
    command.out() << report << '\n';
    return ExitOk;
}

} // namespace

int exportIcs(CommandContext& command)
{
    store::Database& database = command.archive();
    // The tasks table is checked before anything is written, so an archive without it gets this
    // message rather than a failure from the writer.
    if (!database.tableExists(QStringLiteral("CRarc66")))
        command.refuse(QStringLiteral("the archive holds no tasks table"));
    calendar::IcsExportOptions options;
    options.includeSuspended = command.has(QStringLiteral("--include-suspended"));
    calendar::IcsExport written;
    refuseUnwritten(command, calendar::writeIcsFile(database, command.operand(), command.locale(),
                                                    options, &written));
    QTextStream& out = command.out();
    out << "Tasks exported: " << written.events << '\n';
    if (written.toDos > 0)
        out << "To-do entries exported: " << written.toDos << '\n';
    if (written.journals > 0)
        out << "Notes exported: " << written.journals << '\n';
    // Each entry left out gets its own line, with its line breaks flattened so that one entry
    // never spreads over several lines.
    for (const QString& id : std::as_const(written.fallsOnNoDay))
        out << "  \"" << shared::flattenLineBreaks(id) << "\" falls on no day: left out\n";
    return ExitOk;
}

int importIcs(CommandContext& command)
{
    const calendar::IcsImportReport r = calendar::importIcsFile(
        command.archive(), command.operand(), command.locale(), command.today());
    return report(command, r.error, r.text());
}

int exportVcf(CommandContext& command)
{
    store::Database& database = command.archive();
    store::Query list(database);
    contacts::openContactList(list, contacts::ContactFilter{});
    // Only the exact value "3.0" selects version 3.0; any other value, or no --vcard at all, gives
    // version 4.0.
    const auto version = command.value(QStringLiteral("--vcard")) == QLatin1String("3.0")
                             ? contacts::VCardVersion::V30
                             : contacts::VCardVersion::V40;
    refuseUnwritten(
        command, contacts::writeVCardFile(command.operand(),
                                          contacts::vcardContacts(database, list.rows()), version));
    // The count comes from the same list, opened with an empty filter, whose rows were handed to
    // the writer.
    command.out() << "Contacts exported: " << list.recordCount() << '\n';
    return ExitOk;
}

int importVcf(CommandContext& command)
{
    contacts::ImportOptions options;
    // A negative result from choice() is raised to 0, so the cast always gets a value of at least
    // 0.
    options.mode = contacts::ImportMode(std::max(0, command.choice(QStringLiteral("--mode"))));
    const contacts::VCardImportReport r = contacts::importVCardFile(
        command.archive(), command.operand(), options, command.locale(), command.today(),
        contacts::contactPictureFolder(command.programFolder()));
    return report(command, r.error, r.text());
}

} // namespace cli

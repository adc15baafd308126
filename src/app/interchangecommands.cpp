/*
 * Runs the command-line import and export of calendar and address-book files against an archive,
 * with no window. runInterchangeCommand first checks through isInterchangeCommand that an --import
 * or --export is followed by ics or vcf. parse then turns the arguments into a Command, keeping
 * only its first error. The archive is located and opened, made read-only in the engine for
 * exports, and a locked one must be unlocked before importFile or exportFile runs; every failure
 * ends as one line through failCommand.
 */
#include "interchangecommands.h"

#include "agenda.h"
#include "calendar/icalexport.h"
#include "calendar/icalimport.h"
#include "calendar/tasktexts.h"
#include "contacts/contactlist.h"
#include "contacts/vcardtransfer.h"
#include "lock/archivegate.h"
#include "platform/clock.h"
#include "shared/textutils.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/query.h"
#include "store/sqlerror.h"

#include <QDir>
#include <QTextStream>

namespace app {
namespace {

const QString ImportOption = QStringLiteral("--import");
const QString ExportOption = QStringLiteral("--export");

// Only these two words after --import or --export make the arguments a file command for
// isInterchangeCommand.
bool isFormat(const QString& what)
{
    return what == QLatin1String("ics") || what == QLatin1String("vcf");
}

// import chooses the direction and ics the format (vCard when false); error holds the first
// problem found, which also stops the parsing loop.
struct Command
{
    bool import = false;
    bool ics = false;
    QString file;
    QString archive;
    bool includeSuspended = false;
    // vCard 4.0 unless --vcard 3.0 is given.
    contacts::VCardVersion version = contacts::VCardVersion::V40;
    // Only the mode is set from the arguments.
    contacts::ImportOptions options;
    QString error;
};

Command parse(const QStringList& arguments)
{
    Command c;
    // Keeps the first message only, so a later error cannot hide the one that stopped the loop.
    const auto fail = [&c](const QString& message) {
        if (c.error.isEmpty())
            c.error = message;
    };
    // Checked before the loop so this message wins over any other.
    if (arguments.contains(ImportOption) && arguments.contains(ExportOption))
        fail(QStringLiteral("--import and --export go one at a time"));
    for (qsizetype i = 0; i < arguments.size() && c.error.isEmpty(); ++i) {
        const QString& a = arguments.at(i);
        // Takes the next argument as the value unless there is none or it starts with --. For
        // example, "--archive --mode" fails with "--archive needs a value" and leaves --mode
        // unread.
        const auto value = [&]() -> QString {
            if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(u"--"))
                return arguments.at(++i);
            fail(a + QStringLiteral(" needs a value"));
            return {};
        };
        if (a == ImportOption || a == ExportOption) {
            c.import = a == ImportOption;
            // c.ics is true only for the word ics; isInterchangeCommand has already required ics
            // or vcf after the first --import or --export.
            c.ics = value() == QLatin1String("ics");
            const QString file = value();
            // A failed value() also gives an empty file, but fail keeps the earlier message.
            if (file.isEmpty())
                fail(a + QStringLiteral(" needs a file"));
            c.file = file;
        } else if (a == QLatin1String("--archive")) {
            c.archive = value();
        } else if (a == QLatin1String("--include-suspended") && c.ics && !c.import) {
            c.includeSuspended = true;
        } else if (a == QLatin1String("--vcard") && !c.ics && !c.import) {
            const QString v = value();
            // 4.0 keeps the default; any other word fails.
            if (v == QLatin1String("3.0"))
                c.version = contacts::VCardVersion::V30;
            else if (v != QLatin1String("4.0"))
                fail(QStringLiteral("bad vCard version '%1': expected 3.0 or 4.0").arg(v));
        } else if (a == QLatin1String("--mode") && !c.ics && c.import) {
            const QString v = value();
            const QStringList modes{QStringLiteral("skip"), QStringLiteral("update"),
                                    QStringLiteral("new"), QStringLiteral("integrate")};
            if (!modes.contains(v))
                fail(QStringLiteral("bad mode '%1': expected skip, update, new or integrate")
                         .arg(v));
            // The word's place in the list becomes the enum value: skip 0, update 1, new 2,
            // integrate 3. An unknown word gives -1, which is clamped to 0, but its error already
            // ends the command.
            c.options.mode = contacts::ImportMode(std::max<qsizetype>(0, modes.indexOf(v)));
        } else {
            fail(QStringLiteral("unexpected argument '%1'").arg(a));
        }
    }
    return c;
}

// Writes the archive's tasks or contacts to c.file and prints the counts to out; a missing tasks
// table or a write failure returns through failCommand instead.
int exportFile(const Command& c, store::Database& db, const QLocale& locale, QTextStream& out,
               QTextStream& err)
{
    const QString file = QDir::toNativeSeparators(c.file);
    if (c.ics) {
        if (!db.tableExists(QStringLiteral("CRarc66")))
            return failCommand(err, QStringLiteral("the archive holds no tasks table"));
        calendar::IcsExportOptions options;
        options.includeSuspended = c.includeSuspended;
        calendar::IcsExport written;
        const QString failure = calendar::writeIcsFile(db, c.file, locale, options, &written);
        if (!failure.isEmpty())
            return failCommand(err, QStringLiteral("cannot write %1: %2").arg(file, failure));
        // To-do and note counts appear only when non-zero; each task that falls on no day is
        // listed by its id with line breaks flattened, so every report line stays one line.
        out << "Tasks exported: " << written.events << '\n';
        if (written.toDos > 0)
            out << "To-do entries exported: " << written.toDos << '\n';
        if (written.journals > 0)
            out << "Notes exported: " << written.journals << '\n';
        for (const QString& id : std::as_const(written.fallsOnNoDay))
            out << "  \"" << shared::flattenLineBreaks(id) << "\" falls on no day: left out\n";
    } else {
        store::Query list(db);
        contacts::openContactList(list, contacts::ContactFilter{});
        const QString failure =
            contacts::writeVCardFile(c.file, contacts::vcardContacts(db, list.rows()), c.version);
        if (!failure.isEmpty())
            return failCommand(err, QStringLiteral("cannot write %1: %2").arg(file, failure));
        // The count is that of the same list passed to the writer.
        out << "Contacts exported: " << list.recordCount() << '\n';
    }
    out.flush();
    return ExitOk;
}

// Reads c.file into the archive as calendar entries or contacts; contact pictures go to the folder
// derived from programFolder. The report is printed only when the import returns no error.
int importFile(const Command& c, store::Database& db, const QLocale& locale, const QDate& today,
               const QString& programFolder, QTextStream& out, QTextStream& err)
{
    const QString file = QDir::toNativeSeparators(c.file);
    QString report;
    QString error;
    if (c.ics) {
        const calendar::IcsImportReport r = calendar::importIcsFile(db, c.file, locale, today);
        error = r.error;
        report = r.text();
    } else {
        const contacts::VCardImportReport r = contacts::importVCardFile(
            db, c.file, c.options, locale, today, contacts::contactPictureFolder(programFolder));
        error = r.error;
        report = r.text();
    }
    if (!error.isEmpty())
        return failCommand(err, file + QStringLiteral(": ") + error);
    out << report << '\n';
    out.flush();
    return ExitOk;
}

} // namespace

// Looks only at the first --import and the first --export and the word after each; "--export vcf
// out.vcf" matches, "--export out.vcf" does not.
bool isInterchangeCommand(const QStringList& arguments)
{
    for (const QString& option : {ImportOption, ExportOption}) {
        const qsizetype at = arguments.indexOf(option);
        if (at >= 0 && isFormat(arguments.value(at + 1)))
            return true;
    }
    return false;
}

// Returns nullopt when the arguments are not a file command, so the caller can go on with other
// handling; otherwise it returns an exit code.
std::optional<int> runInterchangeCommand(const QStringList& arguments, QTextStream& out,
                                         QTextStream& err, const CommandLineEnvironment& env)
{
    if (!isInterchangeCommand(arguments))
        return std::nullopt;
    const Command c = parse(arguments);
    if (!c.error.isEmpty())
        return failCommand(err, c.error + QStringLiteral(" (see --help)"));
    const QString path = store::commandLineArchive(c.archive, env.programFolder);
    // The archive must already exist; a missing one is reported, never created.
    if (!store::Database::exists(path))
        return failCommand(err,
                           QStringLiteral("no archive at %1").arg(store::archiveDisplayName(path)));
    const platform::SystemClock systemClock;
    // env may supply a clock and a locale; otherwise the system clock and the task locale are
    // used. systemClock lives for the whole function, so the reference stays valid through the
    // transfer.
    const platform::Clock& clock = env.clock ? *env.clock : systemClock;
    const QLocale locale = env.locale.value_or(calendar::taskLocale());
    // Every SQL error thrown from opening to the end of the transfer is caught below and reported
    // as one line naming the archive, the error's class and its message.
    try {
        store::Database db;
        db.open(path);
        if (!c.import) {
            // The engine itself refuses any change for the rest of the run.
            store::Query q(db);
            q.setSql({QStringLiteral("PRAGMA query_only = 1")});
            q.execSql();
        }
        // The password comes from env when set, else from standard input; a non-empty refusal ends
        // the command before any file is read or written.
        if (const QString refusal = lock::lockedArchiveRefusal(
                db, env.password ? env.password : lock::standardInputPassword());
            !refusal.isEmpty())
            return failCommand(err, refusal);
        // An empty program folder in env falls back to the store's own program folder.
        const QString program =
            env.programFolder.isEmpty() ? store::programFolder() : env.programFolder;
        return c.import ? importFile(c, db, locale, clock.today(), program, out, err)
                        : exportFile(c, db, locale, out, err);
    } catch (const store::SqlError& error) {
        // An import is one transaction: nothing of it stays.
        return failCommand(
            err, QStringLiteral("%1: %2: %3")
                     .arg(store::archiveDisplayName(path), error.className(), error.message()));
    }
}

} // namespace app

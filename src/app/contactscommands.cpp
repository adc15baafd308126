/*
 * Runs the command-line import and export of contacts. isContactsCommand() claims the arguments,
 * parse() reads them into a ContactsCommand or its first error, and runContactsCommand() opens the
 * archive, applies the lock check and hands over to exportContacts() or importContacts(). Export
 * writes the contact list through the same header and row functions for the chosen layout; import
 * reads a delimited file, maps its first line to fields and writes through
 * contacts::importContacts. Each failure ends with failCommand's single error line and ExitUsage;
 * success prints a count and ExitOk.
 */
#include "contactscommands.h"

#include "agenda.h"
#include "contacts/contactexport.h"
#include "contacts/contactimport.h"
#include "contacts/contactlist.h"
#include "lock/archivegate.h"
#include "shared/utf8text.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/sqlerror.h"

#include <QDir>
#include <QTextStream>

namespace app {
namespace {

const QString ImportOption = QStringLiteral("--import");
const QString ExportOption = QStringLiteral("--export");

// Parsed options; error keeps the first problem. layout is used only for export, and options and
// delimiter only for import.
struct ContactsCommand
{
    bool import = false;
    QString file;
    QString archive;
    contacts::ExportLayout layout = contacts::ExportLayout::Complete;
    contacts::ImportOptions options;
    QChar delimiter = u';';
    QString error;
};

ContactsCommand parse(const QStringList& arguments)
{
    ContactsCommand c;
    c.options.skipFirstLine = true; // the first line names the columns
    c.import = arguments.contains(ImportOption);
    // Both at once are refused before any value is read.
    if (c.import && arguments.contains(ExportOption)) {
        c.error = QStringLiteral("--import and --export go one at a time");
        return c;
    }
    // Records only the first message, so a later error never hides the one that stopped the loop.
    const auto fail = [&c](const QString& message) {
        if (c.error.isEmpty())
            c.error = message;
    };
    for (qsizetype i = 0; i < arguments.size() && c.error.isEmpty(); ++i) {
        const QString& a = arguments.at(i);
        // Takes the next word unless it is an option; otherwise it records an error and returns an
        // empty string, and the loop then stops.
        const auto value = [&]() -> QString {
            if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(u"--"))
                return arguments.at(++i);
            fail(a + QStringLiteral(" needs a value"));
            return {};
        };
        if (a == ImportOption || a == ExportOption) {
            // Needs two words, 'contacts' and then the file: "--export contacts out.csv" sets file
            // to out.csv, while 'contacts' at the end or before an option fails.
            if (value() != QLatin1String("contacts") || i + 1 >= arguments.size() ||
                arguments.at(i + 1).startsWith(u"--"))
                fail(a + QStringLiteral(" takes 'contacts FILE'"));
            else
                c.file = arguments.at(++i);
        } else if (a == QLatin1String("--archive")) {
            c.archive = value();
        } else if (a == QLatin1String("--layout") && !c.import) {
            const QString v = value();
            if (v == QLatin1String("chopped"))
                c.layout = contacts::ExportLayout::Chopped;
            else if (v != QLatin1String("complete"))
                fail(QStringLiteral("bad layout '%1': expected complete or chopped").arg(v));
        } else if (a == QLatin1String("--mode") && c.import) {
            const QString v = value();
            const QStringList modes{QStringLiteral("skip"), QStringLiteral("update"),
                                    QStringLiteral("new"), QStringLiteral("integrate")};
            if (!modes.contains(v))
                fail(QStringLiteral("bad mode '%1': expected skip, update, new or integrate")
                         .arg(v));
            // The position in modes is taken as the ImportMode: skip 0, update 1, new 2, integrate
            // 3. An unknown word gives -1, clamped to 0, but the error already set stops the
            // command.
            c.options.mode = contacts::ImportMode(std::max<qsizetype>(0, modes.indexOf(v)));
        } else if (a == QLatin1String("--delete-all") && c.import) {
            c.options.deleteAll = true;
        } else if (a == QLatin1String("--group") && c.import) {
            c.options.addGroup = true;
            c.options.assignedGroup = value();
            // A missing value and a name made only of spaces both fail.
            if (c.error.isEmpty() && c.options.assignedGroup.trimmed().isEmpty())
                fail(QStringLiteral("--group needs a name"));
        } else if (a == QLatin1String("--delimiter") && c.import) {
            const QString v = value();
            // Any single character is accepted, a tab for example, except the double quote, CR and
            // LF.
            if (v.size() != 1 || v == u"\"" || v == u"\r" || v == u"\n")
                fail(QStringLiteral("bad delimiter '%1': expected one character other than a "
                                    "double quote")
                         .arg(v));
            else
                c.delimiter = v.front();
        } else {
            fail(QStringLiteral("unexpected argument '%1'").arg(a));
        }
    }
    return c;
}

int exportContacts(const ContactsCommand& c, store::Database& db, QTextStream& out,
                   QTextStream& err)
{
    store::Query list(db);
    // The list is opened with a default ContactFilter, and recordCount below reports what that
    // list returned.
    contacts::openContactList(list, contacts::ContactFilter{});
    const QString error = contacts::writeContactExport(c.file, contacts::exportHeader(c.layout),
                                                       contacts::exportRows(list.rows(), c.layout));
    if (!error.isEmpty())
        return failCommand(
            err,
            QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(c.file), error));
    out << "Contacts exported: " << list.recordCount() << '\n';
    out.flush();
    return ExitOk;
}

int importContacts(const ContactsCommand& c, store::Database& db, QTextStream& out,
                   QTextStream& err)
{
    QChar delimiter = c.delimiter;
    const contacts::CsvDocument doc = contacts::readContactsFile(c.file, delimiter);
    if (!doc.ok())
        return failCommand(err,
                           QDir::toNativeSeparators(c.file) + QStringLiteral(": ") + doc.error);
    // An empty file gives an empty header, which maps nothing and ends in the missing-Name error
    // below.
    const QStringList header = doc.records.isEmpty() ? QStringList() : doc.records.front().fields;
    contacts::ImportMapping mapping = contacts::headerMapping(header);
    // The layouts of other address books map themselves too.
    if (!mapping.maps(contacts::ImportField::Name))
        mapping = contacts::knownLayoutMapping(header).value_or(mapping);
    // Nothing is written unless a Name column was found.
    if (!mapping.maps(contacts::ImportField::Name))
        return failCommand(err, QStringLiteral("%1: the first line names no \"Name\" column")
                                    .arg(QDir::toNativeSeparators(c.file)));
    const contacts::ImportResult result =
        contacts::importContacts(db, doc.records, mapping, c.options);
    out << "Contacts imported or updated: " << result.written << '\n';
    // A file read only in part still imports what was read; CR becomes a space so the notice stays
    // on one line.
    if (doc.cutShort)
        out << shared::cutShortMessage(QDir::toNativeSeparators(c.file)).replace(u'\r', u' ')
            << '\n';
    out.flush();
    return ExitOk;
}

} // namespace

bool isContactsCommand(const QStringList& arguments)
{
    // "--export todo" and "--export plan" are the documents' own.
    const qsizetype exportAt = arguments.indexOf(ExportOption);
    // --import anywhere claims the arguments; --export does only when the next word is 'contacts',
    // and value() gives an empty string past the end.
    return arguments.contains(ImportOption) ||
           (exportAt >= 0 && arguments.value(exportAt + 1) == QLatin1String("contacts"));
}

std::optional<int> runContactsCommand(const QStringList& arguments, QTextStream& out,
                                      QTextStream& err, const CommandLineEnvironment& env)
{
    if (!isContactsCommand(arguments))
        return std::nullopt;
    const ContactsCommand c = parse(arguments);
    if (!c.error.isEmpty())
        return failCommand(err, c.error + QStringLiteral(" (see --help)"));
    // An absent archive is refused rather than created, so the command never makes a new archive.
    const QString path = store::commandLineArchive(c.archive, env.programFolder);
    if (!store::Database::exists(path))
        return failCommand(err,
                           QStringLiteral("no archive at %1").arg(store::archiveDisplayName(path)));
    try {
        store::Database db;
        db.open(path);
        // The window would ask for the password before either.
        if (const QString refusal = lock::lockedArchiveRefusal(
                db, env.password ? env.password : lock::standardInputPassword());
            !refusal.isEmpty())
            return failCommand(err, refusal);
        return c.import ? importContacts(c, db, out, err) : exportContacts(c, db, out, err);
    } catch (const store::SqlError& error) {
        // The import is one transaction: nothing of it stays.
        return failCommand(
            err, QStringLiteral("%1: %2: %3")
                     .arg(store::archiveDisplayName(path), error.className(), error.message()));
    }
}

} // namespace app

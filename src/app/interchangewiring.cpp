// The Options tab's iCalendar and vCard files, and the vCard entries of the
// Contacts tab's export menu: the same code as the command line's.
#include "app/ui/interchangebox.h"
#include "app/ui/optionstab.h"
#include "calendar/icalexport.h"
#include "calendar/icalimport.h"
#include "calendar/tasktexts.h"
#include "contacts/contactlist.h"
#include "contacts/ui/contactspage.h"
#include "contacts/ui/contactstransfer.h"
#include "contacts/vcardtransfer.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/savefilechoice.h"
#include "store/database.h"
#include "store/query.h"

#include <QDir>
#include <QMenu>

namespace app {
namespace {

// Only digits and hyphens, so the timestamp fits in a file name and proposed names sort by time.
QString stamp(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
}

// Filter strings in the file-dialog form: entries separated by ;; with their patterns in
// parentheses.
const QString IcsFilter = QStringLiteral("iCalendar (*.ics);;All files (*)");
const QString VcfFilter = QStringLiteral("vCard (*.vcf *.vcard);;All files (*)");

} // namespace

// Connects the interchange box and the Contacts tab's export menu to the same transfer functions
// the command line uses, adding file dialogs and result messages. The start folder is read once
// here and captured by value, so every dialog starts from that folder.
void TMainForm::connectInterchange()
{
    using Kind = platform::Prompter::Kind;
    const QString folder = contacts::ui::ContactsTransfer::startFolder();
    ui::InterchangeBox* box = m_options->interchangeBox();

    connect(
        box, &ui::InterchangeBox::calendarExportRequested, this, [this, folder](bool suspended) {
            // Proposes Tasks-<stamp>.ics in the start folder; a cancelled dialog gives an empty
            // optional and nothing is written.
            const std::optional<platform::SaveChoice> file = platform::chooseSaveFile(
                m_services.prompter, {.title = QStringLiteral("Export tasks"),
                                      .proposedPath = QDir(folder).filePath(
                                          QStringLiteral("Tasks-") + stamp(m_services.clock.now()) +
                                          QStringLiteral(".ics")),
                                      .filters = IcsFilter});
            if (!file)
                return;
            const QString& path = file->path;
            calendar::IcsExportOptions options;
            options.includeSuspended = suspended;
            calendar::IcsExport written;
            const QString error =
                calendar::writeIcsFile(m_db, path, calendar::taskLocale(), options, &written);
            if (!error.isEmpty()) {
                m_services.prompter.tell(QStringLiteral("I cannot write \"%1\": %2")
                                             .arg(QDir::toNativeSeparators(path), error),
                                         Kind::Warning);
                return;
            }
            // Mirrors the command line's report: to-do and note counts only when non-zero, then
            // one line for each task that falls on no day.
            QString text = QStringLiteral("Tasks exported: %1").arg(written.events);
            if (written.toDos > 0)
                text += QStringLiteral("\nTo-do entries exported: %1").arg(written.toDos);
            if (written.journals > 0)
                text += QStringLiteral("\nNotes exported: %1").arg(written.journals);
            for (const QString& id : std::as_const(written.fallsOnNoDay))
                text +=
                    QStringLiteral("\n\"") + id + QStringLiteral("\" falls on no day: left out");
            m_services.prompter.tell(text, Kind::Information);
        });

    // A read-only window ignores the request without a message.
    connect(box, &ui::InterchangeBox::calendarImportRequested, this, [this, folder] {
        if (isReadOnly())
            return;
        const QString path =
            m_services.prompter.openFileName(QStringLiteral("Import tasks"), folder, IcsFilter);
        if (path.isEmpty())
            return;
        const calendar::IcsImportReport report = calendar::importIcsFile(
            m_db, path, calendar::taskLocale(), m_services.clock.today());
        // The window's views are refreshed only when something of any kind was added; the report
        // is shown either way, as a warning when it carries an error.
        if (report.added + report.toDosAdded + report.notesAdded > 0)
            speedButtonAggiornaTuttoClick();
        m_services.prompter.tell(report.text(20),
                                 report.error.isEmpty() ? Kind::Information : Kind::Warning);
    });

    // Shared by the box and the menu: proposes <name>-<stamp>.vcf, writes the given rows in the
    // given version and returns true only when the file was written. Cancel and failure both
    // return false, and only failure is reported here, so each caller decides what to say on
    // success.
    const auto exportContacts = [this, folder](const store::ResultSet& rows,
                                               contacts::VCardVersion version,
                                               const QString& name) {
        const std::optional<platform::SaveChoice> file = platform::chooseSaveFile(
            m_services.prompter,
            {.title = QStringLiteral("Export contacts"),
             .proposedPath = QDir(folder).filePath(name + u'-' + stamp(m_services.clock.now()) +
                                                   QStringLiteral(".vcf")),
             .filters = VcfFilter});
        if (!file)
            return false;
        const QString& path = file->path;
        const QString error =
            contacts::writeVCardFile(path, contacts::vcardContacts(m_db, rows), version);
        if (!error.isEmpty())
            m_services.prompter.tell(QStringLiteral("I cannot write \"%1\": %2")
                                         .arg(QDir::toNativeSeparators(path), error),
                                     Kind::Warning);
        return error.isEmpty();
    };
    connect(box, &ui::InterchangeBox::contactsExportRequested, this,
            [this, exportContacts](contacts::VCardVersion version) {
                // The box exports every contact the default filter lists, not the Contacts tab's
                // current view, and then reports the count.
                store::Query all(m_db);
                contacts::openContactList(all, contacts::ContactFilter{});
                if (exportContacts(all.rows(), version, QStringLiteral("Contacts")))
                    m_services.prompter.tell(
                        QStringLiteral("Contacts exported: %1").arg(all.recordCount()),
                        Kind::Information);
            });
    // The Contacts tab's export menu writes the contacts it lists, as its
    // comma-separated entries do.
    if (QMenu* menu = m_contacts->transfer()->exportMenu()) {
        // The separator parts the vCard entries from the menu's own; without a menu no vCard
        // entries are added.
        menu->addSeparator();
        for (const auto& [caption, version] :
             {std::pair(QStringLiteral("vCard 4.0"), contacts::VCardVersion::V40),
              std::pair(QStringLiteral("vCard 3.0 (older phones)"), contacts::VCardVersion::V30)}) {
            // Each action captures its own version; unlike the box, a successful export from the
            // menu is silent.
            menu->addAction(caption, this, [this, exportContacts, version] {
                exportContacts(m_contacts->list().rows(), version, QStringLiteral("Contacts"));
            });
        }
    }

    connect(box, &ui::InterchangeBox::contactsImportRequested, this,
            [this, folder](contacts::ImportMode mode) {
                // A read-only window ignores the request without a message.
                if (isReadOnly())
                    return;
                const QString path = m_services.prompter.openFileName(
                    QStringLiteral("Import contacts"), folder, VcfFilter);
                if (path.isEmpty())
                    return;
                contacts::ImportOptions options;
                options.mode = mode;
                const contacts::VCardImportReport report = contacts::importVCardFile(
                    m_db, path, options, calendar::taskLocale(), m_services.clock.today(),
                    contacts::contactPictureFolder(m_state.programFolder));
                // The contacts list and the window's views are refreshed only when contacts were
                // written or birthdays added; the report is shown either way.
                if (report.written > 0 || report.birthdays > 0) {
                    m_contacts->refreshList();
                    speedButtonAggiornaTuttoClick();
                }
                m_services.prompter.tell(report.text(20), report.error.isEmpty()
                                                            ? Kind::Information
                                                            : Kind::Warning);
            });
}

} // namespace app

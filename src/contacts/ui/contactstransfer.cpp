/*
 * Carries the Contacts tab's Import, Export and Dial commands for a page that owns it as its
 * QObject parent. The constructor builds the export menu with two CSV layouts and connects the
 * three buttons. Each command reads the page's list, selection, card or group filter and runs a
 * modal dialog over the page's window. After an import the page's search and group are cleared and
 * the list runs again, while an export writes the listed rows to a file the user picks.
 */
#include "contactstransfer.h"

#include "contactcard.h"
#include "contactspage.h"
#include "dialdialog.h"
#include "importdialog.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/savefilechoice.h"
#include "shared/appstate.h"
#include "shared/ui/dialogframe.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QToolButton>

namespace contacts::ui {

ContactsTransfer::ContactsTransfer(ContactsPage& page, Buttons buttons, store::Database& db,
                                   store::Settings& settings, shared::Services& services)
    : QObject(&page), m_page(page), m_buttons(buttons), m_db(db), m_settings(settings),
      m_services(services)
{
    // Parented to the page; the two entries differ only in the export layout passed on.
    m_exportMenu = new QMenu(&page);
    m_exportMenu->setObjectName(QStringLiteral("PopupMenuCSV"));
    m_exportMenu->addAction(QStringLiteral("CSV complete"), this,
                            [this] { exportListed(ExportLayout::Complete); });
    m_exportMenu->addAction(QStringLiteral("CSV chopped [Beta]"), this,
                            [this] { exportListed(ExportLayout::Chopped); });
    // The menu opens just below the Export button.
    connect(buttons.exportMenu, &QToolButton::clicked, this, [this] {
        m_exportMenu->popup(
            m_buttons.exportMenu->mapToGlobal(QPoint(0, m_buttons.exportMenu->height())));
    });
    connect(buttons.import, &QToolButton::clicked, this, &ContactsTransfer::openImport);
    connect(buttons.dial, &QToolButton::clicked, this, &ContactsTransfer::openDial);
}

void ContactsTransfer::openImport()
{
    // A read-only page ignores Import.
    if (m_page.isReadOnly())
        return;
    ImportDialog dialog(m_db, m_settings, m_services, m_page.window());
    // The dialog lives on the stack for exec(), so this connection ends with it.
    connect(&dialog, &ImportDialog::contactsImported, this, [this](bool groupAdded) {
        // The imported contacts are shown whatever the tab was filtered by.
        m_page.clearSearch();
        if (auto* groups = m_page.groupFilter()) {
            if (groupAdded)
                groups->reload();
            groups->clearGroup();
        }
        m_page.refreshList();
    });
    shared::ui::placeOverParent(&dialog);
    dialog.exec();
}

QString ContactsTransfer::startFolder()
{
    // Uses the Desktop folder when it exists, else the home folder.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

void ContactsTransfer::exportListed(ExportLayout layout)
{
    const QString group = m_page.groupFilter() ? m_page.groupFilter()->text() : QString();
    // The proposed name is built from the layout, the filtered group and the clock's time, with
    // .csv added.
    const QString proposed =
        QDir(startFolder())
            .filePath(proposedExportName(layout, group, m_services.clock.now()) +
                      QStringLiteral(".csv"));
    const std::optional<platform::SaveChoice> file = platform::chooseSaveFile(
        m_services.prompter, {.title = QStringLiteral("Export contacts"),
                              .proposedPath = proposed,
                              .filters = QStringLiteral("Comma Separated Value (*.csv)")});
    if (!file)
        return;
    const QString& path = file->path;
    // Read from the list's rows, so that the card stays where it is.
    const QString error =
        writeContactExport(path, exportHeader(layout), exportRows(m_page.list().rows(), layout));
    // A failed write is reported and leaves the selection alone; a written file selects the first
    // row.
    if (!error.isEmpty()) {
        m_services.prompter.tell(
            QStringLiteral("I cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), error),
            platform::Prompter::Kind::Warning);
        return;
    }
    m_page.selectRow(0);
}

void ContactsTransfer::openDial()
{
    if (!m_page.hasSelection())
        return;
    const ListedContact c = m_page.selectedContact();
    DialDialog::Contact contact{c.ragsoc, c.tel, c.mobile, c.skype, {}};
    // A number picked out of the card's fields is offered first; later fields win.
    for (const char* name : {"DBEdit_Card_tel", "DBEdit_Card_mobile", "DBEdit_Card_skype"}) {
        if (auto* field = m_page.card()->findChild<QLineEdit*>(QString::fromLatin1(name))) {
            if (field->hasSelectedText())
                contact.selection = field->selectedText();
            field->deselect();
        }
    }
    DialDialog dialog(contact, m_settings, m_services, m_page.window());
    shared::ui::placeOverParent(&dialog);
    dialog.exec();
}

} // namespace contacts::ui

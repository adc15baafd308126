// The Contacts tab's commands: searching, selection and the card, delete,
// order, the links that reach outside the program and the column layout.
#include "calendar/deleteconfirmation.h"
#include "calendar/tasktexts.h"
#include "contacts/birthdays.h"
#include "contacts/contactcardlinks.h"
#include "contacts/contactphoto.h"
#include "contactspage.h"
#include "contactspagemodel.h"
#include "platform/desktop.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/attachment.h"
#include "shared/sectioncounter.h"
#include "shared/ui/groupfilter.h"
#include "store/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

namespace contacts::ui {

bool ContactsPage::rowHasNote(int row) const
{
    return m_list->hasNote(row);
}

ListedContact ContactsPage::selectedContact() const
{
    return m_list->contact(selectedRow());
}

void ContactsPage::selectRow(int row)
{
    // A row outside 0..rowCount()-1, such as the -1 passed for an empty list, clears the current
    // index instead.
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->setCurrentIndex(QModelIndex());
    } else {
        // The Name column is the one updateNarrow never hides.
        m_grid->setCurrentIndex(m_model->index(row, ContactsModel::Name));
        m_grid->scrollTo(m_grid->currentIndex());
    }
    // Runs in both cases, so the note and card also clear when the selection goes.
    updateForSelection();
}

void ContactsPage::selectContact(qint64 codcon)
{
    // A code the list does not hold selects the last row. With an empty list that is -1, which
    // clears the selection.
    const int row = m_list->rowOf(codcon);
    selectRow(row >= 0 ? row : m_model->rowCount() - 1);
}

void ContactsPage::readFilter()
{
    ContactFilter& f = m_list->filter();
    f.text = m_find->text();
    // An empty kind combo reports -1, which std::max turns into the first search field.
    f.field = SearchField(std::max(0, m_findKind->currentIndex()));
    f.group = m_group->currentText();
}

void ContactsPage::refreshList()
{
    if (!m_started) {
        // The first load, once the archive is open: the groups, the
        // remembered group (which runs the list) and the column layout.
        m_started = true;
        loadColumnLayout();
        startGroups();
        return;
    }
    // The row number is kept, not the contact. With row 12 selected and 5 rows left, row 4 is
    // selected; with none left, min(12, -1) clears the selection.
    const int remembered = selectedRow();
    readFilter();
    m_model->refresh();
    const int rows = m_model->rowCount();
    // The counter and its daily-view label change only when the list returns a count.
    if (const auto count = m_list->counter()) {
        m_counter->setText(count->panelCaption);
        emit sectionCounted(count->labelName, count->labelText);
    }
    const bool any = rows > 0;
    // These need at least one listed contact.
    for (QToolButton* b : {m_delete, m_order, m_clone, m_export})
        b->setEnabled(any);
    // Insert, Modify and Print stay disabled until something is connected to the signal each
    // emits.
    m_insert->setEnabled(
        isSignalConnected(QMetaMethod::fromSignal(&ContactsPage::insertRequested)));
    m_modify->setEnabled(
        any && isSignalConnected(QMetaMethod::fromSignal(&ContactsPage::modifyRequested)));
    m_print->setEnabled(any &&
                        isSignalConnected(QMetaMethod::fromSignal(&ContactsPage::printRequested)));
    m_isNull->setEnabled(!isEmptyEntry(m_find->text()));
    // With no earlier selection, the first row is selected when there is one.
    selectRow(remembered < 0 ? (any ? 0 : -1) : std::min(remembered, rows - 1));
}

void ContactsPage::searchTyped()
{
    m_clear->setEnabled(!m_find->text().isEmpty());
    m_isNull->setEnabled(!isEmptyEntry(m_find->text()));
    // With auto-find off, typing only updates the two buttons.
    if (m_autoFind->isChecked())
        refreshList();
}

void ContactsPage::clearSearch()
{
    {
        // Both widgets change with their signals blocked, so only the refreshList below runs the
        // list.
        const QSignalBlocker quiet(m_find);
        m_find->clear();
    }
    {
        const QSignalBlocker quiet(m_autoFind);
        m_autoFind->setChecked(true);
    }
    m_clear->setEnabled(false);
    refreshList();
}

int ContactsPage::findForTask(const QString& key)
{
    // A first call only does the first load, so it is made before the search is set.
    if (!m_started)
        refreshList();
    {
        // Signals are blocked so none of the three changes runs the list with a half-set search.
        const QSignalBlocker quietKind(m_findKind);
        const QSignalBlocker quietGroup(m_groupFilter);
        const QSignalBlocker quietFind(m_find);
        m_findKind->setCurrentIndex(0);
        m_groupFilter->setFilterText(QString());
        m_find->setText(key);
    }
    refreshList();
    // When nothing matches by name or company, the key moves from the search box to the group
    // filter and the list runs again.
    if (m_model->rowCount() == 0) {
        {
            const QSignalBlocker quietGroup(m_groupFilter);
            const QSignalBlocker quietFind(m_find);
            m_find->clear();
            m_groupFilter->setFilterText(key);
        }
        refreshList();
    }
    // The text changed silently above, so the clear button is set here by hand.
    m_clear->setEnabled(!m_find->text().isEmpty());
    return m_model->rowCount();
}

void ContactsPage::setOrder(const QString& column, bool descending)
{
    // Only the order changes; refreshList reads the search and group from the widgets again.
    m_list->filter().orderColumn = column;
    m_list->filter().descending = descending;
    refreshList();
}

void ContactsPage::updateForSelection()
{
    const ListedContact c = selectedContact();
    m_memo->setPlainText(c.note);
    m_memo->setVerticalScrollBarPolicy(c.note.isEmpty() ? Qt::ScrollBarAlwaysOff
                                                        : Qt::ScrollBarAsNeeded);
    // QTimer::start restarts a running timer, so fast moves across rows draw the card once, after
    // the last move.
    m_drawTimer.start();
}

void ContactsPage::drawCardNow()
{
    // Stopping first keeps the timer from drawing the same card again.
    m_drawTimer.stop();
    drawCard();
}

void ContactsPage::drawCard()
{
    ContactCard::Content content;
    // With no selection the content keeps a default contact, so every link button below is
    // disabled.
    content.any = hasSelection();
    if (content.any) {
        content.contact = selectedContact();
        // Looked up on a query of its own: the contact link the yearly
        // dialogs read stays untouched, and the Yearly tab's list stays put.
        const QList<LinkedTask> birthdays = linkedYearlyTasks(m_database, content.contact.codcon);
        if (!birthdays.isEmpty())
            content.birthday =
                birthdayButtonText(birthdays, m_settings.dataYear(), calendar::taskLocale());
        const QString photo = resolveContactPhoto(content.contact.foto, m_state.programFolder);
        if (!photo.isEmpty())
            content.picture = loadContactPhoto(photo);
    }
    const ListedContact& c = content.contact;
    m_mail->setEnabled(content.any && !c.email.isEmpty());
    m_dial->setEnabled(content.any &&
                       !(c.tel.isEmpty() && c.mobile.isEmpty() && c.skype.isEmpty()));
    m_map->setEnabled(content.any && !c.indirizzo.isEmpty());
    m_web->setEnabled(content.any && !c.site.isEmpty() && c.site != QStringLiteral("http://"));
    m_attach->setEnabled(content.any &&
                         !(c.allegato.isEmpty() && c.allegato2.isEmpty() && c.allegato3.isEmpty()));
    // The attachment menu must hold at least three actions, one per field in this order; each
    // shows only its file name.
    const QString* attachments[] = {&c.allegato, &c.allegato2, &c.allegato3};
    const QList<QAction*> entries = m_attachMenu->actions();
    for (int which = 0; which < 3; ++which)
        entries[which]->setText(QFileInfo(*attachments[which]).fileName());
    m_card->show(content);
}

void ContactsPage::modifySelected()
{
    // A disabled Modify button also stops the request; refreshList disables it with no receiver or
    // no rows.
    if (m_readOnly || !hasSelection() || !m_modify->isEnabled())
        return;
    emit modifyRequested(selectedContact().codcon, false);
}

void ContactsPage::modifyNote()
{
    if (m_readOnly || !hasSelection() || !m_modify->isEnabled())
        return;
    emit modifyRequested(selectedContact().codcon, true);
}

void ContactsPage::deleteSelected()
{
    if (m_readOnly || !hasSelection())
        return;
    // Kept one-based. Deleting row 2 of 10 gives 3; since 3 < 9, row 2, the contact that moved up,
    // is selected. Deleting row 9 gives 10, which is not below 9, so row 8, the new last, is
    // selected.
    const int remembered = selectedRow() + 1;
    const ListedContact c = selectedContact();
    // A generator given through setSuffixGenerator replaces the shared one.
    QRandomGenerator& generator =
        m_generator ? *m_generator : calendar::deleteConfirmationGenerator();
    if (!calendar::confirmDelete(m_services.prompter, c.ragsoc, generator))
        return;
    m_list->remove(c.codcon);
    refreshList();
    const int rows = m_model->rowCount();
    selectRow(remembered < rows ? remembered - 1 : remembered - 2);
    // The linked yearly tasks are looked up by code after the contact is gone, and the question
    // names only the first.
    const QList<LinkedTask> birthdays = linkedYearlyTasks(m_database, c.codcon);
    if (!birthdays.isEmpty() &&
        m_services.prompter.ask(QStringLiteral(" Delete the linked task \"") +
                                birthdays.first().id + u'"')) {
        m_list->removeBirthdays(c.codcon);
    }
    // Emitted whether or not the linked tasks were removed.
    emit yearlyChanged();
}

void ContactsPage::cloneSelected()
{
    if (m_readOnly || !hasSelection())
        return;
    const int remembered = selectedRow();
    m_list->clone(remembered);
    refreshList();
    selectRow(remembered);
}

void ContactsPage::contactSaved(qint64 codcon)
{
    // Taken before the refresh, which would list the new contact and hide that it is new.
    const bool inserted = m_list->rowOf(codcon) < 0;
    if (m_groupFilter)
        m_groupFilter->reload();
    refreshList();
    if (inserted)
        selectContact(codcon);
}

// An existing file or folder goes to openPath; anything else is handed to the desktop as a URL.
void ContactsPage::openTarget(const QString& target)
{
    if (target.isEmpty())
        return;
    // Nothing is reported when the desktop cannot open it.
    if (QFileInfo::exists(target))
        m_services.desktop.openPath(target);
    else
        m_services.desktop.openUrl(target);
}

void ContactsPage::openAttachment(const QString& stored)
{
    if (stored.isEmpty() ||
        shared::openAttachment(stored, m_state.programFolder, m_services.desktop))
        return;
    m_services.prompter.tell(QStringLiteral("I can not open \"") + stored + QStringLiteral("\"."),
                             platform::Prompter::Kind::Warning);
}

void ContactsPage::popupValues(QToolButton* button, const QStringList& values, bool mail)
{
    // A new menu each time, deleted by Qt once it closes.
    auto* menu = new QMenu(this);
    menu->setObjectName(mail ? QStringLiteral("PopupMenuMail") : QStringLiteral("PopupMenuWeb"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QIcon icon =
        style()->standardIcon(mail ? QStyle::SP_FileDialogContentsView : QStyle::SP_DriveNetIcon);
    for (const QString& value : values) {
        // Each action copies its own value, so the list may go away while the menu is up.
        menu->addAction(icon, value, this, [this, value, mail] {
            openTarget(mail ? mailTarget(value) : contacts::openTarget(value));
        });
    }
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void ContactsPage::openMail()
{
    const QStringList values = mailValues(selectedContact().email);
    // One address opens at once and several offer a menu; with none, nothing happens.
    if (values.size() == 1)
        openTarget(mailTarget(values.first()));
    else if (values.size() > 1)
        popupValues(m_mail, values, true);
}

void ContactsPage::openWeb()
{
    const QString site = selectedContact().site;
    const QStringList values = splitValues(site);
    // A single value opens the whole site text, while several each get their own menu entry.
    if (values.size() == 1)
        openTarget(contacts::openTarget(site));
    else if (values.size() > 1)
        popupValues(m_web, values, false);
}

void ContactsPage::openMap()
{
    const QString url = mapSearchUrl(selectedContact().indirizzo);
    if (!url.isEmpty())
        m_services.desktop.openUrl(url);
}

void ContactsPage::openWebSearch()
{
    if (hasSelection())
        m_services.desktop.openUrl(webSearchUrl(selectedContact().ragsoc));
}

void ContactsPage::showAttachMenu()
{
    const ListedContact c = selectedContact();
    // Entries for empty fields are hidden. An existing file gets its system icon, and any other
    // gets the plain file icon.
    const QString* attachments[] = {&c.allegato, &c.allegato2, &c.allegato3};
    const QList<QAction*> entries = m_attachMenu->actions();
    QFileIconProvider icons;
    for (int which = 0; which < 3; ++which) {
        const QString& target = *attachments[which];
        entries[which]->setVisible(!target.isEmpty());
        const QFileInfo file(target);
        entries[which]->setIcon(file.exists() ? icons.icon(file)
                                              : style()->standardIcon(QStyle::SP_FileIcon));
    }
    m_attachMenu->popup(m_attach->mapToGlobal(QPoint(0, m_attach->height())));
}

bool ContactsPage::cardShown() const
{
    return !m_card->isHidden();
}

void ContactsPage::setCardShown(bool shown)
{
    // Returns only when the card already matches and its show button is its opposite.
    if (shown == cardShown() && m_showCard->isHidden() == shown)
        return;
    m_card->setVisible(shown);
    m_showCard->setVisible(!shown);
    m_memo->setVisible(!shown);
    applyColours();
    // The grid-mode setting holds the opposite of shown and is written only on a change.
    if (m_settings.gridMode() != !shown)
        m_settings.writeGridMode(!shown);
}

QString ContactsPage::layoutPath(bool designed) const
{
    const QString name =
        designed ? QStringLiteral("sContactVertical.def") : QStringLiteral("sContactVertical");
    return QDir(m_state.localFolder()).filePath(name);
}

void ContactsPage::loadColumnLayout()
{
    if (m_state.localFolder().isEmpty())
        return;
    QHeaderView* header = m_grid->horizontalHeader();
    // Before the saved state is restored, the header holds the built-in layout. Writing it out on
    // every load is what lets restoreDefaultLayout go back to it.
    QFile designed(layoutPath(true));
    if (designed.open(QIODevice::WriteOnly))
        designed.write(header->saveState());
    QFile saved(layoutPath(false));
    if (saved.open(QIODevice::ReadOnly))
        header->restoreState(saved.readAll());
}

void ContactsPage::saveColumnLayout()
{
    QFile saved(layoutPath(false));
    if (saved.open(QIODevice::WriteOnly))
        saved.write(m_grid->horizontalHeader()->saveState());
}

void ContactsPage::restoreDefaultLayout()
{
    QFile designed(layoutPath(true));
    if (designed.open(QIODevice::ReadOnly))
        m_grid->horizontalHeader()->restoreState(designed.readAll());
    // With the user's file gone, the next load keeps the built-in layout.
    QFile::remove(layoutPath(false));
    updateNarrow();
}

void ContactsPage::updateNarrow()
{
    // The grid is narrow when it is less than the Name width plus 30 pixels; a 200-pixel Name
    // column narrows any grid under 230.
    const bool narrow = m_grid->width() < m_grid->columnWidth(ContactsModel::Name) + 30;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    for (int column = 0; column < ContactsModel::ColumnCount; ++column)
        m_grid->setColumnHidden(column, narrow && column != ContactsModel::Name);
    m_grid->horizontalHeader()->setVisible(!narrow);
    m_layout->setVisible(!narrow);
}

bool ContactsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::Resize)
        updateNarrow();
    // Every event still goes on to GridPage.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_card->checkNoteSelection(true);
    return GridPage::eventFilter(watched, event);
}

} // namespace contacts::ui

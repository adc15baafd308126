// The To Do tab's commands: the reload, the dialogs, Check, Clone, Delete,
// the attachment menu and the export.
#include "calendar/dailyview.h"
#include "calendar/deleteconfirmation.h"
#include "shared/ui/dialogframe.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/attachment.h"
#include "shared/sectioncounter.h"
#include "shared/ui/csvexport.h"
#include "shared/ui/groupfilter.h"
#include "todo/todoexport.h"
#include "todo/todomodel.h"
#include "tododialog.h"
#include "todotab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace todo::ui {

// Builds the group filter only on the first call, from the four widgets kept in m_groupWidgets,
// and restores its remembered group then. Every call, the first included, reloads the group names
// and the list.
void ToDoTab::start()
{
    // The remembered group only at the first start: a later reload keeps
    // what the user has typed.
    if (!m_groups) {
        shared::ui::GroupFilter::Widgets widgets;
        // The casts rely on m_groupWidgets holding the combo, then the insert, remove and clear
        // buttons, in that order.
        widgets.combo = static_cast<QComboBox*>(m_groupWidgets[0]);
        widgets.insert = static_cast<QAbstractButton*>(m_groupWidgets[1]);
        widgets.remove = static_cast<QAbstractButton*>(m_groupWidgets[2]);
        widgets.clear = static_cast<QAbstractButton*>(m_groupWidgets[3]);
        m_groups =
            new shared::ui::GroupFilter(u'L', widgets, m_db, m_settings, m_services.prompter, this);
        m_groups->setReadOnly(m_readOnly);
        m_groups->restore();
        // Connected only after restore(), and the first list fill is the explicit refresh at the
        // end of start().
        connect(m_groups, &shared::ui::GroupFilter::filterChanged, this, &ToDoTab::refreshToDoList);
    }
    // Set before reload(), so any filterChanged that reload() emits is no longer ignored by
    // refreshToDoList().
    m_started = true;
    m_groups->reload();
    refreshToDoList();
}

// Does nothing before start(). Reloads the model with the current filter, updates the counter,
// enables the row commands only when there are rows, and then puts the selection back near the row
// that was selected before.
void ToDoTab::refreshToDoList()
{
    if (!m_started)
        return;
    const int remembered = selectedRow();
    m_model->refresh(filter());
    const int rows = m_model->rowCount();
    // The caption and the label are touched only when updateSectionCounter hands back a value.
    if (const auto count = shared::updateSectionCounter(*m_general, u'L', rows)) {
        m_counter->setText(count->panelCaption);
        emit sectionCounted(count->labelName, count->labelText);
    }
    const bool any = rows > 0;
    for (QToolButton* b : {m_delete, m_modify, m_clone, m_check, m_export, m_orderButton})
        b->setEnabled(any);
    // Print also needs a receiver connected to printRequested, so it stays disabled while nothing
    // listens.
    m_print->setEnabled(any &&
                        isSignalConnected(QMetaMethod::fromSignal(&ToDoTab::printRequested)));
    m_gauge->setVisible(any);
    selectRow(calendar::rowAfterReload(remembered, rows));
    // Needed here because selectRow's in-range branch does not refresh the memo, the gauge or the
    // attachment button itself.
    updateForSelection();
}

void ToDoTab::selectRow(int row)
{
    // Any row outside the model, -1 included, clears both the selection and the current index.
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->clearSelection();
        m_grid->setCurrentIndex(QModelIndex());
        updateForSelection();
        return;
    }
    m_grid->selectRow(row);
    m_grid->setCurrentIndex(m_model->index(row, ToDoModel::Description));
}

void ToDoTab::updateForSelection()
{
    const int row = selectedRow();
    const ToDoEntry entry = m_model->entry(row);
    m_memo->setPlainText(entry.note);
    m_memo->setVerticalScrollBarPolicy(entry.note.isEmpty() ? Qt::ScrollBarAlwaysOff
                                                            : Qt::ScrollBarAlwaysOn);
    // With no selection the gauge shows 0, whatever entry(-1) returns.
    m_gauge->setValue(row < 0 ? 0 : entry.percento);
    // The attachment button needs a selected row that has a file or a link to offer.
    m_attach->setEnabled(row >= 0 && (!entry.allegato.isEmpty() || !entry.ricerca.isEmpty()));
}

bool ToDoTab::rowHasNote(int row) const
{
    return m_model->hasNote(row);
}

bool ToDoTab::canChange() const
{
    // m_groups is null until start(), so no command changes anything before the tab has started.
    return m_groups && !m_readOnly && !m_state.programLocked;
}

void ToDoTab::chooseOrder(Order order)
{
    m_order = order;
    refreshToDoList();
}

void ToDoTab::clearSearch()
{
    m_find->clear();
    m_clear->setEnabled(false);
    refreshToDoList();
}

// The new entry starts in the group now shown in the filter. The dialog's Insert keeps it open, so
// saved can arrive several times, and each time the list is refreshed.
void ToDoTab::insertEntry()
{
    if (!canChange())
        return;
    ToDoEntry fresh;
    fresh.gruppo = groupText();
    ToDoDialog dialog(ToDoDialog::Mode::New,
                      {m_db, m_settings, m_services, m_state, m_printer, m_groups->names()}, fresh,
                      false, window());
    connect(&dialog, &ToDoDialog::saved, this, [this](qint64, const QString& group) {
        refreshToDoList();
        // A non-empty group may be a new name, so the group list is reloaded then.
        if (!group.isEmpty())
            m_groups->reload();
    });
    shared::ui::placeOverParent(&dialog);
    dialog.exec();
}

// The m_modify check covers an empty list, where refreshToDoList has disabled that button.
void ToDoTab::openModify(bool enlargedNote)
{
    if (!canChange() || !hasSelection() || !m_modify->isEnabled())
        return;
    const int remembered = selectedRow();
    const ToDoEntry entry = m_model->entry(remembered);
    ToDoDialog dialog(ToDoDialog::Mode::Modify,
                      {m_db, m_settings, m_services, m_state, m_printer, m_groups->names()}, entry,
                      enlargedNote, window());
    connect(&dialog, &ToDoDialog::saved, this, [this, remembered](qint64, const QString& group) {
        refreshToDoList();
        // A save can move the entry out of the filter. With 5 rows shrinking to 3 and row 4
        // remembered, row 2 is selected; with none left, -1 clears the selection.
        selectRow(std::min(remembered, m_model->rowCount() - 1));
        if (!group.isEmpty())
            m_groups->reload();
    });
    shared::ui::placeOverParent(&dialog);
    dialog.exec();
}

void ToDoTab::modifySelected()
{
    openModify(false);
}

void ToDoTab::modifyNote()
{
    openModify(true);
}

void ToDoTab::deleteSelected()
{
    if (!canChange() || !hasSelection())
        return;
    // Example: the selected row is 2, so remembered is 3. If 5 rows are left, 3 < 5 gives position
    // 3 and row 2, the entry that followed. If the last of 5 rows was deleted (remembered 5, rows
    // 4), position 4 gives row 3.
    const int remembered = selectedRow() + 1; // counted from 1
    const ToDoEntry entry = m_model->entry(selectedRow());
    // A generator set on the tab takes the place of the shared one from calendar.
    QRandomGenerator& generator =
        m_generator ? *m_generator : calendar::deleteConfirmationGenerator();
    // Nothing is written if the confirmation is declined.
    if (!calendar::confirmDelete(m_services.prompter, entry.id, generator))
        return;
    deleteEntry(*m_writes, entry.codtod);
    refreshToDoList();
    const int rows = m_model->rowCount();
    // Position 0 does not exist: the list then stays on its first row.
    const int position = std::max(remembered < rows ? remembered : remembered - 1, 1);
    selectRow(rows > 0 ? position - 1 : -1);
}

void ToDoTab::cloneSelected()
{
    if (!canChange() || !hasSelection())
        return;
    const int remembered = selectedRow();
    cloneEntry(*m_writes, m_model->entry(remembered));
    refreshToDoList();
    selectRow(calendar::rowAfterReload(remembered, m_model->rowCount()));
}

void ToDoTab::checkSelected()
{
    if (!canChange() || !hasSelection())
        return;
    const int remembered = selectedRow();
    const ToDoEntry entry = m_model->entry(remembered);
    setCompletion(*m_writes, entry.codtod, checked(entry.flag));
    refreshToDoList();
    selectRow(calendar::rowAfterReload(remembered, m_model->rowCount()));
}

void ToDoTab::openAttachmentMenu()
{
    if (!hasSelection())
        return;
    const ToDoEntry entry = m_model->entry(selectedRow());
    m_attachItem->setText(shared::attachmentCaption(entry.allegato));
    m_attachItem->setVisible(!entry.allegato.isEmpty());
    // Keeps the text after the last backslash or colon. Example: "a\b:c" cuts at the colon, index
    // 3, giving "c". With neither character, cut is -1 and the whole text stays.
    const int cut = std::max(entry.ricerca.lastIndexOf(u'\\'), entry.ricerca.lastIndexOf(u':'));
    m_linkItem->setText(entry.ricerca.mid(cut + 1));
    // The Contacts tab answers the link; until it listens the entry is not offered.
    m_linkItem->setVisible(!entry.ricerca.isEmpty() && isSignalConnected(QMetaMethod::fromSignal(
                                                           &ToDoTab::linkedContactRequested)));
    // A relative attachment path is resolved against the program folder. An absolute one is used
    // as it stands, as QFileInfo does.
    const QFileInfo target(QDir(m_state.programFolder), entry.allegato);
    m_attachItem->setIcon(target.exists() ? QFileIconProvider().icon(target)
                                          : style()->standardIcon(QStyle::SP_FileLinkIcon));
    // The menu drops from the button's lower left corner. A dismissed menu returns null, which
    // matches neither item.
    QAction* chosen = m_attachMenu->exec(m_attach->mapToGlobal(QPoint(0, m_attach->height())));
    if (chosen == m_attachItem)
        shared::openAttachment(entry.allegato, m_state.programFolder, m_services.desktop);
    else if (chosen == m_linkItem)
        emit linkedContactRequested(entry.ricerca);
}

// The table is built only inside the callback handed to exportCsv. The first row is selected
// afterwards.
void ToDoTab::exportList()
{
    if (m_model->rowCount() == 0)
        return;
    shared::ui::exportCsv(m_services.prompter, ToDoExportTitle, ToDoFileName,
                          [this] { return toDoTable(m_model->rows()); });
    selectRow(0);
}

} // namespace todo::ui

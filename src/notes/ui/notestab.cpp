/*
 * Builds the Notes tab: a splitter with the note list on the left (command buttons, a text and
 * group filter, a one-column grid) and NoteEditor on the right. The grid's model reads from
 * m_list, which refreshNoteList reopens with filter() on each refresh; m_general carries updates,
 * inserts and the section counter. Row moves, clicks, searches, order and group actions, and focus
 * entering the list first call confirmPendingNoteSave, which saves through updateNote or discards.
 * During a reload m_reloading stops selection changes from loading notes; showRows loads the
 * current note once. When a save finds its note gone, keepVanishedNote offers to insert the text
 * as a new note.
 */
#include "notestab.h"

#include "noteeditor.h"
#include "notelistmodel.h"
#include "notes/noterecord.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/sectioncounter.h"
#include "shared/ui/sectionpalette.h"
#include "store/database.h"
#include "store/query.h"
#include "store/settings.h"
#include "themes/colourtext.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace notes::ui {
namespace {

// Makes an auto-raised command button owned by parent, with its object name, tooltip and caption.
QToolButton* commandButton(QWidget* parent, const char* name, const char* hint, const char* caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QLatin1String(hint));
    button->setText(QLatin1String(caption));
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Two queries share the database: m_list holds the rows the grid shows, and m_general runs writes
// and counters, so these never go through the list's query.
NotesTab::NotesTab(store::Database& database, store::Settings& settings,
                   shared::Services& services, shared::AppState& state, QWidget* parent)
    : QWidget(parent), m_db(database), m_settings(settings), m_services(services), m_state(state),
      m_list(std::make_unique<store::Query>(database)),
      m_general(std::make_unique<store::Query>(database))
{
    setObjectName(QStringLiteral("NotesTab"));
    m_model = new NoteListModel(*m_list, this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SplitterNote"));
    m_splitter->setObjectName(QStringLiteral("Splitter_Note"));
    m_listSide = buildList();
    m_editor = new NoteEditor(settings, services, m_splitter);
    m_splitter->addWidget(m_listSide);
    m_splitter->addWidget(m_editor);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    // The list starts 200 pixels wide; m_listWidth keeps that width for hideList to restore.
    m_splitter->setSizes({200, 400});
    m_listWidth = 200;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_splitter);

    connect(m_editor, &NoteEditor::updateRequested, this, &NotesTab::updateNote);
    connect(m_editor, &NoteEditor::importRequested, this, &NotesTab::importNote);
    connect(m_editor, &NoteEditor::listHidden, this, &NotesTab::hideList);
    // Remembers the list's width after each drag. A width of 0 means collapsed and is not kept, so
    // showing the list again restores the last real width.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        const int width = m_splitter->sizes().value(0);
        if (width > 0)
            m_listWidth = width;
    });
    connect(&m_settings, &store::Settings::loaded, this, &NotesTab::applyColours);
    m_model->beginReload();
    m_model->endReload();
    // The tab fills its list only when the database is open and the settings are read; start
    // refuses a second call.
    if (database.isOpen() && settings.isRead()) {
        applyColours();
        start();
    }
}

NotesTab::~NotesTab() = default;

QWidget* NotesTab::buildList()
{
    auto* side = new QWidget(m_splitter);
    side->setObjectName(QStringLiteral("Panel_ListaNote"));
    m_grid = new QTableView(side);
    m_grid->setObjectName(QStringLiteral("DBGrid_Note"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // Each row is one text line plus 6 pixels high.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setWordWrap(false);
    // The one column always fills the list's width.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // The grid itself reports focus entering the list and its viewport reports mouse releases;
    // both go to eventFilter.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    m_commands = buildCommands(side);
    layout->addWidget(m_commands);
    layout->addWidget(buildSearch(side));
    layout->addWidget(m_grid, 1);

    // Row changes reach currentMoved, which ignores them while a reload is running.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &NotesTab::currentMoved);
    // A click settles and reloads even when the row does not change, so clicking the current row
    // after a discard shows its stored text again.
    connect(m_grid, &QTableView::clicked, this, [this] {
        confirmPendingNoteSave();
        loadCurrentNote();
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        // Modify is enabled only while the list has rows (showRows), so double-clicking an empty
        // grid does nothing.
        if (m_modify->isEnabled())
            modifyNote();
    });
    return side;
}

QWidget* NotesTab::buildCommands(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    m_new = commandButton(bar, "SpeedButton_NuovaNota", "Insert", "Insert");
    m_delete = commandButton(bar, "SpeedButtonDelnote", "Delete ", "Delete");
    m_modify = commandButton(bar, "SpeedButtonmodNote", "Modify ", "Modify");
    m_duplicate = commandButton(bar, "SpeedButtonDupliNote", "Duplica nota", "Duplicate");
    m_order = commandButton(bar, "SpeedButtonOrderNote", "Order", "Order");
    for (QToolButton* b : {m_new, m_delete, m_modify, m_duplicate, m_order})
        row->addWidget(b);
    row->addStretch(1);
    m_counter = new QLabel(bar);
    m_counter->setObjectName(QStringLiteral("Panel_totnote"));
    row->addWidget(m_counter);
    buildOrderMenu();

    connect(m_new, &QToolButton::clicked, this, &NotesTab::newNote);
    connect(m_modify, &QToolButton::clicked, this, &NotesTab::modifyNote);
    connect(m_delete, &QToolButton::clicked, this, &NotesTab::deleteNote);
    connect(m_duplicate, &QToolButton::clicked, this, &NotesTab::duplicateNote);
    // Any pending edit is settled before the order menu opens, since choosing an order reloads the
    // list.
    connect(m_order, &QToolButton::clicked, this, [this] {
        confirmPendingNoteSave();
        m_orderMenu->popup(m_order->mapToGlobal(QPoint(0, m_order->height())));
    });
    return bar;
}

QWidget* NotesTab::buildSearch(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);

    auto* search = new QHBoxLayout;
    m_clear = commandButton(box, "SpeedButtonClearRicercaNote", "Clear ", "Clear");
    m_find = new QLineEdit(box);
    m_find->setObjectName(QStringLiteral("Edit_Filtrafile"));
    m_find->setToolTip(QStringLiteral("Text for filtering"));
    m_findKind = new QComboBox(box);
    m_findKind->setObjectName(QStringLiteral("ComboBox_KindFindNote"));
    m_findKind->addItems(searchFieldItems());
    search->addWidget(m_clear);
    search->addWidget(m_find, 1);
    search->addWidget(m_findKind);
    rows->addLayout(search);

    // The group controls are built for section 'N'; start hands them to GroupFilter.
    m_groupWidgets = shared::ui::GroupFilter::buildWidgets(u'N', box);
    auto* group = new QHBoxLayout;
    group->addWidget(new QLabel(QStringLiteral("Group"), box));
    group->addWidget(m_groupWidgets.combo, 1);
    m_groupWidgets.insert->setToolTip(QStringLiteral("Insert group"));
    m_groupWidgets.remove->setToolTip(QStringLiteral("Delete group"));
    m_groupWidgets.clear->setToolTip(QStringLiteral("Clear"));
    for (auto [button, caption] : {std::pair{m_groupWidgets.insert, "+"},
                                   std::pair{m_groupWidgets.remove, "-"},
                                   std::pair{m_groupWidgets.clear, "x"}}) {
        button->setText(QLatin1String(caption));
        group->addWidget(button);
    }
    rows->addLayout(group);
    // Until the archive is open the group controls have nothing to work on.
    m_groupWidgets.combo->setEnabled(false);
    for (QAbstractButton* b : {m_groupWidgets.insert, m_groupWidgets.remove, m_groupWidgets.clear})
        b->setEnabled(false);

    m_clear->setEnabled(false);
    // textEdited fires only for user typing, so each keystroke settles a pending edit, updates
    // Clear and refilters the list.
    connect(m_find, &QLineEdit::textEdited, this, [this] {
        confirmPendingNoteSave();
        m_clear->setEnabled(!m_find->text().isEmpty());
        refreshNoteList();
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        confirmPendingNoteSave();
        {
            // The filter text is cleared with its signals blocked; the list is then refreshed
            // once, explicitly.
            const QSignalBlocker quiet(m_find);
            m_find->clear();
        }
        m_clear->setEnabled(false);
        refreshNoteList();
    });
    connect(m_findKind, &QComboBox::currentIndexChanged, this, &NotesTab::searchFieldChosen);
    return box;
}

void NotesTab::buildOrderMenu()
{
    m_orderMenu = new QMenu(this);
    m_orderMenu->setObjectName(QStringLiteral("PopupMenu_OrderNote"));
    m_orderMenu->addAction(QStringLiteral("Alphabetical ASC"), this,
                           [this] { setOrder(OrderByTitle, false); });
    m_orderMenu->addAction(QStringLiteral("Alphabetical DESC"), this,
                           [this] { setOrder(OrderByTitle, true); });
    m_orderMenu->addSeparator();
    m_orderMenu->addAction(QStringLiteral("Creation ASC"), this,
                           [this] { setOrder(OrderByCreation, false); });
    m_orderMenu->addAction(QStringLiteral("Creation DESC"), this,
                           [this] { setOrder(OrderByCreation, true); });
}

void NotesTab::start()
{
    // Only the first call builds the group filter; later calls return.
    if (m_groups)
        return;
    // From here on, group insert and the combo work; remove and clear stay as buildSearch left
    // them.
    m_groups = std::make_unique<shared::ui::GroupFilter>(u'N', m_groupWidgets, m_db, m_settings,
                                                         m_services.prompter);
    m_groupWidgets.combo->setEnabled(true);
    m_groupWidgets.insert->setEnabled(true);
    // Group actions settle a pending edit before they change the filter.
    m_groups->setBeforeAction([this] { confirmPendingNoteSave(); });
    connect(m_groups.get(), &shared::ui::GroupFilter::filterChanged, this,
            &NotesTab::refreshNoteList);
    // Opens the section filtered by the group chosen last, which runs the
    // list statement.
    m_groups->restore();
}

void NotesTab::applyColours()
{
    const unsigned colour =
        themes::parseColourText(m_settings.sectionColour(store::Settings::Section::Notes))
            .value_or(0xFFFFE0);
    // The OR sets QRgb's alpha byte, making the colour opaque: 0x123456 becomes 0xFF123456.
    shared::ui::setSectionBackground(*this, QColor::fromRgb(QRgb(0xFF000000u | colour)));
}

NoteFilter NotesTab::filter() const
{
    NoteFilter f;
    f.text = m_find->text();
    // An empty combo reports index -1, clamped to 0, so the field is never negative.
    f.field = SearchField(std::max(0, m_findKind->currentIndex()));
    // The group is empty until start has created the group filter.
    f.group = m_groups ? m_groups->text() : QString();
    f.orderColumn = m_orderColumn;
    f.descending = m_descending;
    return f;
}

void NotesTab::setOrder(const char* column, bool descending)
{
    // The column name is kept as text; refreshNoteList hands it to the query through filter().
    m_orderColumn = QLatin1String(column);
    m_descending = descending;
    refreshNoteList();
}

void NotesTab::searchFieldChosen()
{
    // Asks with its own message before searching. After a save or a discard, Update is off, so
    // refreshNoteList's own confirmation stays silent.
    if (hasPendingChanges()) {
        // Searching reloads the editor: this is the last moment to keep the edit.
        if (m_services.prompter.ask(
                QStringLiteral("If you search before saving the changes will be lost. Save "
                               "changes to \"") +
                editedTitle() + QStringLiteral("\"?")))
            updateNote();
        else
            m_editor->discardPendingChanges();
    }
    refreshNoteList();
    m_find->setFocus();
}

// ---- The list and the current note ------------------------------------------------

int NotesTab::selectedRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // -1 means the grid has no current row.
    return current.isValid() ? current.row() : -1;
}

void NotesTab::selectRow(int row)
{
    // Out-of-range rows, such as -1 from rowOf, are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Setting the current index emits currentRowChanged, so outside a reload this loads the note.
    m_grid->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

void NotesTab::refreshNoteList()
{
    // A reload puts the current note into the editor again: an edit still
    // waiting is settled first, whoever asked for the reload.
    confirmPendingNoteSave();
    // The row's position is remembered, not its note: after the reload the same position is
    // selected again, clamped to the new row count.
    const int remembered = selectedRow();
    // The rollback lowers m_reloading on every exit, including the rethrow below. Until then,
    // currentMoved skips the selection changes the reset causes.
    const QScopedValueRollback reloading(m_reloading, true);
    m_model->beginReload();
    try {
        openNoteList(*m_list, filter());
    } catch (...) {
        // The engine's error goes on to the error report. The grid leaves its
        // reset with no rows rather than the ones the list no longer holds: a
        // reset left half-way, or the reload flag left up, would keep every
        // later move from loading a note.
        m_list->close();
        m_model->endReload();
        showRows(-1);
        throw;
    }
    m_model->endReload();
    const int rows = m_model->rowCount();
    // The counter label and signal change only when updateSectionCounter returns a count.
    if (const auto count = shared::updateSectionCounter(*m_general, u'N', rows)) {
        m_counter->setText(count->panelCaption);
        emit sectionCounted(count->labelName, count->labelText);
    }
    showRows(remembered);
}

void NotesTab::showRows(int remembered)
{
    const int rows = m_model->rowCount();
    const bool any = rows > 0;
    // The list commands and the editor's list-dependent tools are enabled exactly while there are
    // rows.
    for (QToolButton* b : {m_delete, m_modify, m_duplicate, m_order})
        b->setEnabled(any);
    m_editor->setToolsEnabled(any);
    // With 5 rows, a remembered -1 selects row 0 and a remembered 7 selects row 4. With no rows,
    // nothing is selected and loadCurrentNote clears the editor.
    if (any)
        selectRow(std::clamp(remembered, 0, rows - 1));
    loadCurrentNote();
}

void NotesTab::currentMoved()
{
    if (m_reloading)
        return;
    // However the row moved (a click, a key, the scroll bar), the edit of the
    // note left behind is settled before the editor shows the new one.
    confirmPendingNoteSave();
    loadCurrentNote();
}

void NotesTab::loadCurrentNote()
{
    // Title, text and key all come from the model's current row.
    const int row = selectedRow();
    if (row < 0) {
        m_editor->clearNote();
        return;
    }
    m_editor->loadNote(m_model->codnot(row), m_model->title(row), m_model->text(row));
}

bool NotesTab::hasPendingChanges() const
{
    return m_editor->hasPendingChanges();
}

QString NotesTab::editedTitle() const
{
    return m_editor->editedNote().title;
}

void NotesTab::confirmPendingNoteSave()
{
    if (!hasPendingChanges())
        return;
    // "Yes" saves through updateNote. "No" only turns Update off, and the next load replaces the
    // text.
    if (m_services.prompter.ask(QStringLiteral("Not so fast! Update the file \"") + editedTitle() +
                                QStringLiteral("\"?")))
        updateNote();
    else
        m_editor->discardPendingChanges();
}

void NotesTab::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Read-only hides the list's commands, makes the editor read-only and, once created, the group
    // filter too.
    m_commands->setVisible(!readOnly);
    m_editor->setReadOnly(readOnly);
    if (m_groups)
        m_groups->setReadOnly(readOnly);
}

void NotesTab::updateNote()
{
    if (m_readOnly)
        return;
    const NoteEditor::EditedNote edited = m_editor->editedNote();
    // A key of 0 or less means no note is shown, so there is nothing to write.
    if (edited.codnot <= 0)
        return;
    // The cursor position is taken before the refresh, because reloading the editor moves the
    // cursor.
    const int cursor = m_editor->editor()->textCursor().position();
    // A false result means no row took the text; keepVanishedNote then decides what happens to it.
    if (!notes::updateNoteText(*m_general, edited.codnot, edited.text)) {
        keepVanishedNote(edited.codnot, edited.title, edited.text);
        return;
    }
    // Written: the reload below finds nothing left to settle.
    m_editor->discardPendingChanges();
    refreshNoteList();
    emit sectionChangeRequested();
    const int row = selectedRow();
    // The cursor is restored only when the tab is visible and the saved note is still the current
    // row; the filter may have dropped it.
    if (isVisible() && row >= 0 && m_model->codnot(row) == edited.codnot) {
        QPlainTextEdit* editor = m_editor->editor();
        QTextCursor back = editor->textCursor();
        // Clamped to the last valid position in case the reloaded text is shorter: position 120 in
        // an 80-character document becomes 79.
        back.setPosition(std::min(cursor, editor->document()->characterCount() - 1));
        editor->setTextCursor(back);
        editor->ensureCursorVisible();
        editor->setFocus();
    }
}

int NotesTab::rowOf(qint64 codnot) const
{
    // A linear scan of the model; -1 when the key is not listed.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->codnot(row) == codnot)
            return row;
    }
    return -1;
}

void NotesTab::keepVanishedNote(qint64 codnot, const QString& title, const QString& text)
{
    // No row took the text: another program sharing the archive deleted the
    // note while it was being edited. Saying nothing would let the edit
    // vanish with the next reload.
    const bool keep = m_services.prompter.ask(
        QStringLiteral("The note \"") + title +
            QStringLiteral("\" no longer exists: another program using the same archive has "
                           "deleted it.\rKeep the text as a new note?"),
        platform::Prompter::Kind::WarningQuestion);
    qint64 kept = 0;
    if (keep) {
        const int row = rowOf(codnot);
        // The new note keeps the group of the vanished note's row while that row is still listed,
        // otherwise no group.
        notes::insertNote(*m_general, {title, text, row < 0 ? QString() : m_model->group(row)},
                          m_services.clock.now());
        // The key of the row just inserted, used to select it after the refresh.
        kept = m_general->insertedKey();
    }
    // Only now, with the text written or let go on purpose, may the editor
    // forget it.
    m_editor->discardPendingChanges();
    refreshNoteList();
    // If the filter hides the new note, rowOf gives -1 and selectRow ignores it.
    if (kept > 0)
        selectRow(rowOf(kept));
    emit sectionChangeRequested();
}

void NotesTab::hideList(bool hidden)
{
    // Hiding remembers the list's width, lifts its minimum width and allows collapse, then gives
    // the whole splitter to the editor. Showing gives the list its remembered width back: with a
    // total of 600 and 200 remembered, the sizes become 200 and 400.
    const int total = m_splitter->width();
    if (hidden) {
        const int width = m_splitter->sizes().value(0);
        if (width > 0)
            m_listWidth = width;
        m_listSide->setMinimumWidth(0);
        m_splitter->setChildrenCollapsible(true);
        m_splitter->setSizes({0, total});
    } else {
        m_splitter->setSizes({m_listWidth, std::max(0, total - m_listWidth)});
        m_splitter->setChildrenCollapsible(false);
    }
}

bool NotesTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::FocusIn) {
        // The user entering the list is about to leave the note; focus that
        // the window moves by itself (a tab shown, a window activated) is not.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
            reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            confirmPendingNoteSave();
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A mouse release in the list drops the editor's selection and disables its Open button.
        m_editor->listSelectionReleased();
    }
    // The base filter returns false, so both events still reach the grid.
    return QWidget::eventFilter(watched, event);
}

void NotesTab::setPrinter(platform::Printer* printer)
{
    // Kept by the tab and passed on to the editor, which enables Print when it also has rows.
    m_printer = printer;
    m_editor->setPrinter(printer);
}

} // namespace notes::ui

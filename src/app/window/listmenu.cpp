/*
 * Builds the list context menu once: Insert (four task kinds, Contact, Note, To do), Delete,
 * Modify, Print with Preview, and Cancel. Delete and Modify click the active section's own
 * buttons, which the hooks return, rather than acting themselves. Each time the menu is about to
 * show, prepare() reads the hooks to enable or disable entries. openAt() refuses to open at all
 * while the hooks report read-only.
 */
#include "listmenu.h"

#include <QAbstractButton>

namespace app {

ListMenu::ListMenu(Hooks hooks, QWidget* parent) : QMenu(parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("PopupMenuTabelle"));

    QMenu* insert = addMenu(QStringLiteral("Insert"));
    m_insert = insert->menuAction();
    QMenu* task = insert->addMenu(QStringLiteral("Task"));
    // Task kinds fill m_marked[0..3] and Contact, Note and To do fill [5..7]. Slots 4 and 8 stay
    // null, and setColourMarks skips them.
    int section = 0;
    for (const auto& [caption, kind] : {std::pair{"One Shot", 'O'}, std::pair{"Yearly", 'Y'},
                                        std::pair{"Monthly", 'M'}, std::pair{"Weekly", 'W'}}) {
        // k is captured by value, so each action emits its own kind letter.
        const QChar k = QLatin1Char(kind);
        m_marked[section++] = task->addAction(QLatin1String(caption), this,
                                              [this, k] { emit insertTaskRequested(k); });
    }
    m_marked[5] =
        insert->addAction(QStringLiteral("Contact"), this, &ListMenu::insertContactRequested);
    m_marked[6] = insert->addAction(QStringLiteral("Note"), this, &ListMenu::insertNoteRequested);
    m_marked[7] = insert->addAction(QStringLiteral("To do"), this, &ListMenu::insertToDoRequested);

    // Clicking the section's button runs that section's own delete handling. If the hook returns
    // null, the entry does nothing.
    m_delete = addAction(QStringLiteral("Delete"), this, [this] {
        if (QAbstractButton* button = m_hooks.deleteButton())
            button->click();
    });
    m_modify = addAction(QStringLiteral("Modify"), this, [this] {
        if (QAbstractButton* button = m_hooks.modifyButton())
            button->click();
    });
    QMenu* print = addMenu(QStringLiteral("Print"));
    m_print = print->menuAction();
    m_preview =
        print->addAction(QStringLiteral("Preview"), this, [this] { emit printRequested(true); });
    print->addAction(QStringLiteral("Print"), this, [this] { emit printRequested(false); });
    addSeparator();
    // Has no slot, so choosing it only closes the menu.
    addAction(QStringLiteral("Cancel"));

    // States are recomputed on every opening, so they follow whichever section is active then.
    connect(this, &QMenu::aboutToShow, this, &ListMenu::prepare);
}

void ListMenu::attachTo(QWidget* widget)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint& pos) { openAt(widget->mapToGlobal(pos)); });
}

void ListMenu::openAt(const QPoint& globalPos)
{
    if (m_hooks.readOnly())
        return;
    popup(globalPos);
}

void ListMenu::prepare()
{
    const bool locked = m_hooks.locked();
    const QAbstractButton* del = m_hooks.deleteButton();
    // Modify follows Delete: both need a record to work on.
    const bool onRecord = !locked && del && del->isEnabled();
    m_insert->setEnabled(!locked);
    m_delete->setEnabled(onRecord);
    m_modify->setEnabled(onRecord);
    // Print follows Delete, except on the Notes tab, where the note prints
    // as text (no preview) whenever its print button could.
    const QAbstractButton* notesPrint =
        m_hooks.notesPrintButton ? m_hooks.notesPrintButton() : nullptr;
    m_print->setEnabled(!locked && (notesPrint ? notesPrint->isEnabled() : onRecord));
    // On the Notes tab Preview is always disabled. Elsewhere it stays enabled, but the Print
    // submenu above it is disabled when there is no record.
    m_preview->setEnabled(!notesPrint);
}

void ListMenu::setColourMarks(const std::array<QIcon, 9>& marks)
{
    for (size_t i = 0; i < marks.size(); ++i) {
        // Null slots have no insert entry and are left without an icon.
        if (m_marked[i])
            m_marked[i]->setIcon(marks[i]);
    }
}

} // namespace app

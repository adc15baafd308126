/*
 * Keeps two editors of one note in a two-page stack, the panel of fields and a big twin that fills
 * the whole area. Each editor's textChanged copies its whole text into the other. The m_copying
 * flag stops the copy from echoing straight back, since setPlainText fires the target's own
 * textChanged.
 */
#include "notearea.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace shared::ui {

NoteArea::NoteArea(QWidget* fields, QPlainTextEdit* note, QAbstractButton* toggle, QWidget* parent)
    : QStackedWidget(parent), m_fields(fields), m_note(note), m_toggle(toggle)
{
    addWidget(m_fields);
    m_bigNote = new QPlainTextEdit(this);
    m_bigNote->setObjectName(QStringLiteral("Memo_BIG"));
    addWidget(m_bigNote);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { copy(m_note, m_bigNote); });
    connect(m_bigNote, &QPlainTextEdit::textChanged, this, [this] { copy(m_bigNote, m_note); });
    connect(m_toggle, &QAbstractButton::clicked, this, &NoteArea::toggle);
}

bool NoteArea::enlarged() const
{
    return currentWidget() == m_bigNote;
}

void NoteArea::toggle()
{
    const bool enlarge = !enlarged();
    QPlainTextEdit* from = enlarge ? m_note : m_bigNote;
    QPlainTextEdit* to = enlarge ? m_bigNote : m_note;
    QTextCursor cursor = to->textCursor();
    // A document counts one more character than its text holds, so for "abc" the count is 4 and
    // the last valid position is 3.
    cursor.setPosition(
        std::min(from->textCursor().position(), to->document()->characterCount() - 1));
    setCurrentWidget(enlarge ? static_cast<QWidget*>(m_bigNote) : m_fields);
    m_toggle->setText(enlarge ? QStringLiteral("-") : QStringLiteral("+"));
    // The cursor is applied after the page switch, so ensureCursorVisible works on the editor that
    // is now shown.
    to->setTextCursor(cursor);
    to->ensureCursorVisible();
    to->setFocus();
}

void NoteArea::copy(QPlainTextEdit* from, QPlainTextEdit* to)
{
    if (m_copying)
        return;
    m_copying = true;
    to->setPlainText(from->toPlainText());
    m_copying = false;
}

} // namespace shared::ui

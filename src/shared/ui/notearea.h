#pragma once

#include <QStackedWidget>

class QAbstractButton;
class QPlainTextEdit;

namespace shared::ui {

// The middle of a record dialog whose note can be enlarged: the panel of
// fields, holding the note, and a big twin of the note ("Memo_BIG") that
// takes the panel's whole place while enlarged. The two editors hold the same
// text at every moment, whichever is typed in. The toggle button reads "+"
// while the fields show and "-" while the big note does; a switch carries the
// cursor's place over and gives the shown editor the focus.
class NoteArea final : public QStackedWidget
{
    Q_OBJECT
public:
    // Takes `fields` in; the big note is made after it.
    NoteArea(QWidget* fields, QPlainTextEdit* note, QAbstractButton* toggle, QWidget* parent);

    QWidget* fields() const { return m_fields; }
    QPlainTextEdit* bigNote() const { return m_bigNote; }
    bool enlarged() const;
    void toggle();

private:
    void copy(QPlainTextEdit* from, QPlainTextEdit* to);

    QWidget* m_fields;
    QPlainTextEdit* m_note;
    QPlainTextEdit* m_bigNote;
    QAbstractButton* m_toggle;
    bool m_copying = false;
};

} // namespace shared::ui

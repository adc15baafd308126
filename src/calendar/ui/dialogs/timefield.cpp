/*
 * A line edit that always holds exactly five characters: two hour places, the locale's time
 * separator at index 2, and two minute places. Key presses overwrite in place instead of
 * inserting. Any other change to the text, such as pasting or cutting, is passed through
 * setTimeText, which cuts or pads the text to five characters, restores the separator and blanks
 * anything that is not a digit.
 */
#include "timefield.h"

#include "calendar/tasktexts.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace calendar::ui {
namespace {
constexpr int SeparatorPlace = 2;
constexpr int Places = 5;
} // namespace

TimeField::TimeField(const QLocale& locale, QWidget* parent)
    : QLineEdit(parent), m_separator(timeSeparator(locale))
{
    setMaxLength(Places);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    clearTime();
    // Whatever else changes the text (pasting, cutting) is fitted again.
    connect(this, &QLineEdit::textEdited, this, [this] {
        const int at = cursorPosition();
        setTimeText(text());
        // setTimeText moves the cursor to 0, so the user's position is put back, clamped to the
        // five places.
        setCursorPosition(std::min(at, Places));
    });
}

QSize TimeField::sizeHint() const
{
    // Room for the five places and a little air, in whatever font is set.
    const QSize wide = QLineEdit::sizeHint();
    // The width is twice the advance of a sample time, so the five places fit with a margin in any
    // font, while the height is kept from QLineEdit.
    return {fontMetrics().horizontalAdvance(QStringLiteral("00:00")) * 2, wide.height()};
}

void TimeField::clearTime()
{
    setTimeText(QString());
}

void TimeField::setTimeText(const QString& text)
{
    // The text is cut or padded to five characters, and every place except the separator that is
    // not a digit becomes a blank; for example "1a:45" becomes "1 :45".
    QString fitted = text.left(Places).leftJustified(Places, u' ');
    fitted.replace(SeparatorPlace, 1, m_separator);
    for (int i = 0; i < Places; ++i)
        if (i != SeparatorPlace && !fitted.at(i).isDigit())
            fitted[i] = u' ';
    setText(fitted);
    setCursorPosition(0);
}

void TimeField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The base handler runs first to place the cursor; then, if the field holds only blanks and
    // the separator, the cursor is moved back to the first hour place.
    if (event->button() == Qt::LeftButton && text().trimmed() == m_separator)
        setCursorPosition(0);
}

int TimeField::nextPlace(int position) const
{
    // Steps over the separator: position 2 becomes 3, and any other position stays as it is.
    return position == SeparatorPlace ? position + 1 : position;
}

void TimeField::put(int position, QChar c)
{
    QString t = text();
    t[position] = c;
    setText(t);
}

void TimeField::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    int at = cursorPosition();
    // With a selection, editing keys act at its start and drop the selection, so typing overwrites
    // one place instead of deleting the selected text; the arrow keys keep their usual behaviour.
    if (hasSelectedText() && event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        at = selectionStart();
        deselect();
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (at > 0) {
            // Backspace skips the separator: from cursor 3, position 2 is the separator, so place
            // 1 is blanked and the cursor moves to 1.
            at = at - 1 == SeparatorPlace ? at - 2 : at - 1;
            put(at, u' ');
            setCursorPosition(at);
        }
        return;
    case Qt::Key_Delete:
        // Delete blanks the place under the cursor and the cursor stays where it is; at the
        // separator or at the end, nothing changes.
        if (at < Places && at != SeparatorPlace)
            put(at, u' ');
        setCursorPosition(at);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Left to the dialog, which applies on Enter.
        event->ignore();
        return;
    default:
        break;
    }
    if (typed.size() == 1 && (typed.at(0).isDigit() || typed.at(0) == u' ')) {
        at = nextPlace(at);
        // Only the hour's first place may stay blank.
        if (at < Places && (typed.at(0) != u' ' || at == 0)) {
            put(at, typed.at(0));
            // Writes the character and moves forward over the separator: typing "7" at 1 fills
            // place 1 and moves the cursor to 3. At position 5 nothing is written.
            setCursorPosition(nextPlace(at + 1));
        }
        return;
    }
    if (typed.size() == 1 && typed == m_separator) {
        // Typing the separator jumps to the minutes, as on a clock; an hour
        // of one digit ("9" then ":") becomes "09".
        const QString t = text();
        // For "9 :  ", the zero is put in front and place 1 is dropped, giving "09:  ".
        if (t.at(0).isDigit() && t.at(1) == u' ')
            setText(u'0' + t.left(1) + t.mid(2));
        setCursorPosition(SeparatorPlace + 1);
        return;
    }
    // Any other printable character is swallowed; keys that print nothing, such as arrows, Home or
    // shortcuts, go to QLineEdit.
    if (!typed.isEmpty() && typed.at(0).isPrint())
        return;
    QLineEdit::keyPressEvent(event);
}

} // namespace calendar::ui

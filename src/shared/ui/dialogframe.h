#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace shared::ui {

// Dialogs without a system frame move when their border or title panel is
// dragged. Made for a window, it drags by the window's bare border; watch()
// adds the panels that drag it as well.
class FrameDragger final : public QObject
{
    Q_OBJECT
public:
    explicit FrameDragger(QWidget* window);
    void watch(QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_dragging = false;
    QPoint m_grab; // the press point relative to the window's corner
};

// Enter or Return in a watched field runs the action (a record dialog's
// save), and the field never sees the key.
class EnterKeyAction final : public QObject
{
    Q_OBJECT
public:
    EnterKeyAction(std::function<void()> action, QObject* parent);
    void watch(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_action;
};

// Grows a dialog to `percent` of its designed size, its text with it, never
// beyond the free area of its screen.
void scaleDialog(QWidget* dialog, QSize designed, int percent);

// Sets a dialog's position before it is first shown: centred over the window
// that opens it, on that window's screen. Left to the window manager, an X11
// dialog may be mapped where Qt never learns of it, and every pop-up opened
// from its fields then appears as if the dialog stood at the screen's corner.
void placeOverParent(QWidget* dialog);

// Puts a pop-up window just below `field` (above it where the screen ends
// first), aligned with its left edge.
void placeBelow(QWidget* popup, const QWidget* field);

// Paints a panel's background and its text in fixed colours; an invalid
// colour leaves that part as it is (an unpainted background shows its parent).
void paintPanel(QWidget* panel, const QColor& background, const QColor& text = QColor());

// The dress of a frameless dialog: its title in a bold panel at the top, a body in the middle on
// the desktop's own colours and a row of buttons at the bottom, all inside a border of the frame
// colour. The title panel and the button row drag the dialog.
struct DialogParts
{
    QLabel* title = nullptr;
    QWidget* body = nullptr;        // empty: give it a layout and the fields
    QHBoxLayout* buttons = nullptr; // empty: add the buttons and stretches
};
DialogParts dressDialog(QDialog* dialog, const QColor& frame, const QColor& titleText = QColor());

// The record dialogs (tasks, contacts, to-do entries) build their own title
// panel, middle and button bar; framed, the three stand one above the other
// inside a 4-pixel border of the frame colour. The title panel and the bar
// drag the dialog and are painted in the frame colour, the title's text in
// `titleText` where valid; the panel of fields keeps the desktop's own colour.
struct RecordFrame
{
    QWidget* title = nullptr;
    QWidget* middle = nullptr; // takes the height left over
    QWidget* fields = nullptr; // the panel of fields, inside the middle or the middle itself
    QWidget* buttons = nullptr;
};
void frameRecordDialog(QDialog* dialog, const RecordFrame& frame, const QColor& colour,
                       const QColor& titleText = QColor());

// A small button of a dialog's title or fields, named and with its hint. The
// record dialogs keep it out of the Tab order unless `focus` says otherwise.
QToolButton* dialogToolButton(QWidget* parent, const QString& name, const QString& text,
                              const QString& hint, Qt::FocusPolicy focus = Qt::NoFocus);
// A button of a dialog's bottom bar. Enter is the dialog's own business, so
// none is a default button.
QPushButton* dialogBarButton(QWidget* parent, const QString& name, const QString& text,
                             Qt::FocusPolicy focus = Qt::NoFocus);
// The caption left of a field, aligned towards it.
QLabel* fieldCaption(const QString& text, QWidget* parent, bool bold = false);

} // namespace shared::ui

#include "dialogframe.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace shared::ui {

FrameDragger::FrameDragger(QWidget* window) : QObject(window), m_window(window)
{
    watch(window);
}

void FrameDragger::watch(QWidget* panel)
{
    panel->installEventFilter(this);
}

bool FrameDragger::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            break;
        // The window sees the presses its fields let through too; only those
        // on its bare border drag it.
        if (watched == m_window && m_window->childAt(press->position().toPoint()))
            break;
        // Where the window system moves windows itself (Wayland has no other
        // way), let it; elsewhere follow the mouse until the button is let go.
        if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove())
            return true;
        m_dragging = true;
        m_grab = press->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_grab);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

EnterKeyAction::EnterKeyAction(std::function<void()> action, QObject* parent)
    : QObject(parent), m_action(std::move(action))
{
}

void EnterKeyAction::watch(QWidget* field)
{
    field->installEventFilter(this);
}

bool EnterKeyAction::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    m_action();
    return true;
}

namespace {

// Shifts `rect` onto `area`; one larger than the area keeps its top-left
// corner, where the title and the first fields are, in sight.
QPoint keptOn(QRect rect, const QRect& area)
{
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() - rect.width() + 1)));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() - rect.height() + 1)));
    return rect.topLeft();
}

QRect availableAround(const QWidget* widget)
{
    const QScreen* screen = widget->screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void placeOverParent(QWidget* dialog)
{
    // The size the layout will settle on, so that nothing resizes the window
    // between this placement and its mapping.
    dialog->resize(dialog->size().expandedTo(dialog->minimumSizeHint()));
    const QWidget* opener = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    const QRect area = availableAround(opener ? opener : dialog);
    QRect placed(QPoint(), dialog->size());
    placed.moveCenter(opener ? opener->frameGeometry().center() : area.center());
    dialog->move(area.isValid() ? keptOn(placed, area) : placed.topLeft());
}

void placeBelow(QWidget* popup, const QWidget* field)
{
    const QPoint fieldTop = field->mapToGlobal(QPoint(0, 0));
    const QRect area = availableAround(field);
    QRect placed(fieldTop + QPoint(0, field->height()), popup->size());
    if (area.isValid() && placed.bottom() > area.bottom() &&
        fieldTop.y() - placed.height() >= area.top())
        placed.moveBottom(fieldTop.y() - 1);
    popup->move(area.isValid() ? keptOn(placed, area) : placed.topLeft());
}

void scaleDialog(QWidget* dialog, QSize designed, int percent)
{
    QFont font = dialog->font();
    font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    dialog->setFont(font);
    QSize size = designed * (percent / 100.0);
    // A large scale on a small screen must still leave the dialog's buttons
    // in reach: it grows no larger than the screen's free area.
    if (const QScreen* screen = dialog->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog->resize(size);
}

void paintPanel(QWidget* panel, const QColor& background, const QColor& text)
{
    QPalette palette = panel->palette();
    if (background.isValid())
        palette.setColor(QPalette::Window, background);
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    panel->setPalette(palette);
    panel->setAutoFillBackground(background.isValid());
}

DialogParts dressDialog(QDialog* dialog, const QColor& frame, const QColor& titleText)
{
    DialogParts parts;
    parts.title = new QLabel(dialog->windowTitle(), dialog);
    parts.title->setObjectName(QStringLiteral("Panel_Title"));
    parts.title->setContentsMargins(6, 4, 6, 4);
    QFont bold = parts.title->font();
    bold.setBold(true);
    parts.title->setFont(bold);
    paintPanel(parts.title, frame, titleText);

    // Inside the coloured frame the fields stand on the desktop's own colours.
    parts.body = new QWidget(dialog);
    QPalette plain = parts.body->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText})
        plain.setColor(role, QApplication::palette().color(role));
    parts.body->setPalette(plain);
    parts.body->setAutoFillBackground(true);

    auto* buttonBar = new QWidget(dialog);
    parts.buttons = new QHBoxLayout(buttonBar);
    parts.buttons->setContentsMargins(6, 6, 6, 6);
    paintPanel(buttonBar, frame);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);
    layout->addWidget(parts.title);
    layout->addWidget(parts.body, 1);
    layout->addWidget(buttonBar);
    paintPanel(dialog, frame);

    auto* dragger = new FrameDragger(dialog);
    dragger->watch(parts.title);
    dragger->watch(buttonBar);
    return parts;
}

void frameRecordDialog(QDialog* dialog, const RecordFrame& frame, const QColor& colour,
                       const QColor& titleText)
{
    auto* layout = new QVBoxLayout(dialog);
    // The border: the dialog's own background shows around the panels.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    layout->addWidget(frame.title);
    layout->addWidget(frame.middle, 1);
    layout->addWidget(frame.buttons);

    auto* dragger = new FrameDragger(dialog);
    dragger->watch(frame.title);
    dragger->watch(frame.buttons);

    paintPanel(dialog, colour);
    paintPanel(frame.title, colour, titleText);
    paintPanel(frame.buttons, colour);
    // The fields keep the button face, whatever colour the border has.
    paintPanel(frame.fields, QApplication::palette().color(QPalette::Window));
}

QToolButton* dialogToolButton(QWidget* parent, const QString& name, const QString& text,
                              const QString& hint, Qt::FocusPolicy focus)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setFocusPolicy(focus);
    return b;
}

QPushButton* dialogBarButton(QWidget* parent, const QString& name, const QString& text,
                             Qt::FocusPolicy focus)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(focus);
    return b;
}

QLabel* fieldCaption(const QString& text, QWidget* parent, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace shared::ui

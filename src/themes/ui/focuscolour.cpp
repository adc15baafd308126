#include "focuscolour.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

namespace themes::ui {
namespace {

void paintField(QWidget* field, const QColor& background, const QColor& text)
{
    QPalette palette = field->palette();
    for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(role, background);
    for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(role, text);
    field->setPalette(palette);
    // An editable list or a number box types into a line edit of its own.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->setPalette(palette);
}

} // namespace

FocusColour::FocusColour(std::function<QColor()> background, std::function<QColor()> text,
                         QObject* parent)
    : QObject(parent), m_background(std::move(background)), m_text(std::move(text))
{
}

void FocusColour::watch(QWidget* field)
{
    if (!field)
        return;
    field->installEventFilter(this);
    // The line edit inside an editable list takes the focus itself.
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool FocusColour::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* field = qobject_cast<QWidget*>(watched);
        // The line edit of a list or number box stands for its owner.
        if (field && field->parentWidget() &&
            (qobject_cast<QComboBox*>(field->parentWidget()) ||
             qobject_cast<QAbstractSpinBox*>(field->parentWidget())))
            field = field->parentWidget();
        if (field) {
            if (event->type() == QEvent::FocusIn)
                paintField(field, m_background(), m_text());
            else
                paintField(field, Qt::white, Qt::black);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace themes::ui

/*
 * Builds the lock panel: a centred column holding a large label, the masked password field, the
 * mask box and the read-only button, placed in a grid whose stretches centre it. Changes of the
 * field's text are forwarded as typed, the box switches the echo mode, and clicks on the button
 * become readOnlyRequested. An event filter on the two other controls sends the keyboard back to
 * the field.
 */
#include "lock/ui/lockpanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lock::ui {

LockPanel::LockPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_PSW"));
    setAutoFillBackground(true);

    auto* label = new QLabel(QStringLiteral("Enter the password"), this);
    label->setObjectName(QStringLiteral("Label_PSW"));
    QFont big = label->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    label->setFont(big);
    label->setAlignment(Qt::AlignCenter);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("Edit_PSW"));
    // Thirty characters, the same bound isLegacyPassword uses for a stored plain password.
    m_field->setMaxLength(30);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setMinimumWidth(220);
    // Masked with "*", as the special panel's field.
    m_field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    label->setBuddy(m_field);

    m_mask = new QCheckBox(QStringLiteral("Mask characters"), this);
    m_mask->setObjectName(QStringLiteral("CheckBoxMaskLock"));
    m_mask->setChecked(true);

    m_readOnly = new QPushButton(QStringLiteral("Read Only"), this);
    m_readOnly->setObjectName(QStringLiteral("SpeedButton_SolaLettura"));
    m_readOnly->setToolTip(QStringLiteral("Access in read-only mode"));
    // Stays hidden until prepare says the access is offered.
    m_readOnly->hide();

    connect(m_field, &QLineEdit::textChanged, this, &LockPanel::typed);
    connect(m_mask, &QCheckBox::toggled, this, [this](bool masked) {
        m_field->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        m_field->setFocus();
    });
    connect(m_readOnly, &QPushButton::clicked, this, &LockPanel::readOnlyRequested);
    // The field stays where the keys go: a key released on the other
    // controls of the panel sends the focus back.
    m_mask->installEventFilter(this);
    m_readOnly->installEventFilter(this);

    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    column->addWidget(label);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    column->addWidget(m_mask, 0, Qt::AlignHCenter);
    column->addWidget(m_readOnly, 0, Qt::AlignHCenter);
    auto* outer = new QGridLayout(this);
    // Rows 0 and 2 stretch 1 to 2, so the column sits above the middle; equal stretches in columns
    // 0 and 2 centre it horizontally.
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 2);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    outer->addLayout(column, 1, 1);
}

void LockPanel::prepare(bool offerReadOnly)
{
    // Clearing emits no typed signal, so preparing the panel never counts as input.
    clearField();
    m_field->setEchoMode(m_mask->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
    m_readOnly->setVisible(offerReadOnly);
}

void LockPanel::focusField(unsigned sectionColour)
{
    // A first call with 0xFFFFFF, the starting m_colour, leaves the field's own palette untouched.
    if (sectionColour != m_colour) {
        m_colour = sectionColour;
        QPalette pal = m_field->palette();
        pal.setColor(QPalette::Base, QColor::fromRgb(sectionColour));
        m_field->setPalette(pal);
    }
    m_field->setFocus();
}

void LockPanel::clearField()
{
    // The blocker keeps textChanged from reaching typed while clearing and lifts the block when it
    // leaves scope.
    const QSignalBlocker quiet(m_field);
    m_field->clear();
}

bool LockPanel::eventFilter(QObject* watched, QEvent* event)
{
    // After the control has seen the release (a click happens on it).
    if (event->type() == QEvent::KeyRelease && (watched == m_mask || watched == m_readOnly))
        QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
    // The filter never consumes the event, so the mask box and the button still get every key.
    return QWidget::eventFilter(watched, event);
}

} // namespace lock::ui

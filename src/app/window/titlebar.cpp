#include "titlebar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace app {

TitleBar::TitleBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelTitolo"));
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);

    const auto icon = [this](QStyle::StandardPixmap which) { return style()->standardIcon(which); };

    connect(addButton("SpeedButtonAbout", QStringLiteral("About"),
                      icon(QStyle::SP_MessageBoxInformation)),
            &QToolButton::clicked, this, &TitleBar::aboutClicked);
    m_pin = addButton("SpeedButtonTOP", QStringLiteral("Pin"), icon(QStyle::SP_TitleBarShadeButton));
    m_pin->setCheckable(true);
    connect(m_pin, &QToolButton::toggled, this, &TitleBar::pinToggled);
    m_refreshAll = addButton("SpeedButtonAggiornaTutto", QStringLiteral("Refresh all"),
                             icon(QStyle::SP_BrowserReload));
    connect(m_refreshAll, &QToolButton::clicked, this, &TitleBar::refreshAllClicked);
    m_message = addButton("SpeedButtonMessage", QStringLiteral("Message"),
                          icon(QStyle::SP_MessageBoxWarning));
    m_message->hide();
    connect(m_message, &QToolButton::clicked, this, &TitleBar::messageClicked);

    // The picture panel between the buttons: a theme puts a left, a middle
    // and a right picture there, with the caption above them.
    m_pictures = new QWidget(this);
    m_pictures->setObjectName(QStringLiteral("piu"));
    m_pictures->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* pictures = new QGridLayout(m_pictures);
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->setSpacing(0);
    const auto picture = [this](const char* name) {
        auto* label = new QLabel(m_pictures);
        label->setObjectName(QString::fromLatin1(name));
        // A wide picture is cut, it does not widen the window.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return label;
    };
    QLabel* left = picture("Image_barra_sx");
    QLabel* middle = picture("Image_barra_mid");
    QLabel* right = picture("Image_barra_dx");
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    pictures->addWidget(left, 0, 0);
    pictures->addWidget(middle, 0, 1);
    pictures->addWidget(right, 0, 2);
    pictures->setColumnStretch(1, 1);

    m_caption = new QLabel(QStringLiteral("Corvandine Organizer"), m_pictures);
    m_caption->setObjectName(QStringLiteral("panel_credit"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    pictures->addWidget(m_caption, 0, 0, 1, 3);
    layout->addWidget(m_pictures, 1);

    connect(addButton("SpeedButton_MINIMIZE", QStringLiteral("Iconize"),
                      icon(QStyle::SP_TitleBarUnshadeButton)),
            &QToolButton::clicked, this, &TitleBar::iconizeClicked);
    connect(addButton("SpeedButton_minimize_bar", QStringLiteral("Minimize"),
                      icon(QStyle::SP_TitleBarMinButton)),
            &QToolButton::clicked, this, &TitleBar::minimizeClicked);
    m_maximize = addButton("SpeedButtonWinSize", QStringLiteral("Maximize/Restore"),
                           icon(QStyle::SP_TitleBarMaxButton));
    connect(m_maximize, &QToolButton::clicked, this, &TitleBar::maximizeClicked);
    connect(addButton("SpeedButtonEXIT", QStringLiteral("Terminate"),
                      icon(QStyle::SP_TitleBarCloseButton)),
            &QToolButton::clicked, this, &TitleBar::terminateClicked);
}

QToolButton* TitleBar::addButton(const char* objectName, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    return button;
}

void TitleBar::setMaximized(bool maximized)
{
    // A picture the theme gave the button stays.
    if (m_maximize->property("themeGlyphSplit").isValid())
        return;
    m_maximize->setIcon(style()->standardIcon(maximized ? QStyle::SP_TitleBarNormalButton
                                                        : QStyle::SP_TitleBarMaxButton));
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton && !window()->isMaximized()) {
        // The window system moves the window: this works on X11, Wayland and Windows alike.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
    }
    QFrame::mousePressEvent(event);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit maximizeClicked();
    QFrame::mouseDoubleClickEvent(event);
}

} // namespace app

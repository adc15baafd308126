#include "titlebar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace app {
namespace {

// The window buttons' glyphs, drawn in dark strokes: the desktop style's
// own are light grey on a light bar and read as disabled. A theme's
// pictures take their place.
QIcon windowGlyph(QStyle::StandardPixmap which)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(16 * scale, 16 * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        // Whole pixels, no blending: a theme stores these pictures over a
        // key colour, and blended edges would keep a fringe of it.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        switch (which) {
        case QStyle::SP_TitleBarMinButton:
            p.drawRect(4, 11, 8, 2);
            break;
        case QStyle::SP_TitleBarMaxButton:
            p.drawRect(3, 3, 10, 3);  // the top, thick
            p.drawRect(3, 6, 2, 7);   // left
            p.drawRect(11, 6, 2, 7);  // right
            p.drawRect(5, 11, 6, 2);  // bottom
            break;
        case QStyle::SP_TitleBarNormalButton:
            p.drawRect(6, 3, 7, 2);   // the back window's top
            p.drawRect(11, 5, 2, 5);  // and its right side
            p.drawRect(3, 7, 7, 2);   // the front window
            p.drawRect(3, 9, 2, 4);
            p.drawRect(8, 9, 2, 4);
            p.drawRect(5, 11, 3, 2);
            break;
        default: // close: two diagonals, two pixels wide
            for (int i = 0; i < 8; ++i) {
                p.drawRect(4 + i, 4 + i, 2, 1);
                p.drawRect(10 - i, 4 + i, 2, 1);
            }
            break;
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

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
                      windowGlyph(QStyle::SP_TitleBarMinButton)),
            &QToolButton::clicked, this, &TitleBar::minimizeClicked);
    m_maximize = addButton("SpeedButtonWinSize", QStringLiteral("Maximize/Restore"),
                           windowGlyph(QStyle::SP_TitleBarMaxButton));
    connect(m_maximize, &QToolButton::clicked, this, &TitleBar::maximizeClicked);
    connect(addButton("SpeedButtonEXIT", QStringLiteral("Terminate"),
                      windowGlyph(QStyle::SP_TitleBarCloseButton)),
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
    m_maximize->setIcon(
        windowGlyph(maximized ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton));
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

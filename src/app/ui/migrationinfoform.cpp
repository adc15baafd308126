/*
 * Shows a modal, frameless notice that the archives of earlier versions are not read here, and
 * points the user to a separate converter. Free functions return the fixed help, download and
 * social page addresses. The dialog places its widgets on the frame that shared::ui::dressDialog
 * builds. The download button opens its page through the desktop service after a yes/no question,
 * and doNotShowAgain exposes the check box so the caller can read it after the dialog closes.
 */
#include "app/ui/migrationinfoform.h"

#include "platform/desktop.h"
#include "platform/prompter.h"
#include "shared/ui/dialogframe.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::ui {

QString helpPageAddress()
{
    return QStringLiteral("https://www.corvandine.org/organizer/help");
}

QString downloadPageAddress()
{
    return QStringLiteral("https://www.corvandine.org/organizer/download");
}

QString socialPageAddress()
{
    return QStringLiteral("https://www.facebook.com/corvandine.organizer");
}

// Paragraphs are split by blank lines inside the string itself, because the read-only plain-text
// editor shows it as it is.
QString TMigrationInfoForm::noticeText()
{
    return QStringLiteral(
        "Beloved,\n\n"
        "I found traces of an installation of an earlier version of Corvandine Organizer on "
        "this computer.\n\n"
        "This version neither reads nor converts the archives of the previous versions: your "
        "old tasks, contacts and notes are still where they were, untouched.\n\n"
        "To bring them here, download \"Corvandine Migrator\" from the Corvandine Organizer web "
        "site. It is a separate program that converts the old archive files to the new format "
        "with a few mouse clicks.\n\n"
        "Good migration!");
}

TMigrationInfoForm::TMigrationInfoForm(platform::Prompter& prompter, platform::Desktop& desktop,
                                       unsigned frameColour, const QColor& textColour,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_prompter(prompter),
      m_desktop(desktop)
{
    setObjectName(QStringLiteral("TMigrationInfoForm"));
    setWindowTitle(QStringLiteral("Important information about this upgrade"));
    setModal(true);
    // QColor::fromRgb on a QRgb value ignores the alpha byte, so only the red, green and blue
    // bytes of frameColour count.
    const QColor frame = QColor::fromRgb(frameColour);

    const shared::ui::DialogParts parts = shared::ui::dressDialog(this, frame, textColour);

    auto* text = new QPlainTextEdit(noticeText(), parts.body);
    text->setObjectName(QStringLiteral("Memo_Info"));
    text->setReadOnly(true);
    auto* bodyLayout = new QVBoxLayout(parts.body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(text);

    // New widgets are parented to the widget that owns the dressed button layout, so they sit
    // inside the frame.
    QWidget* buttons = parts.buttons->parentWidget();
    auto* download = new QPushButton(QStringLiteral("Download Corvandine Migrator"), buttons);
    download->setObjectName(QStringLiteral("ButtonDownload"));
    // Only Close is the default button, so pressing Enter closes the dialog instead of opening the
    // download question.
    download->setAutoDefault(false);
    m_dontShow = new QCheckBox(QStringLiteral("Do not show again"), buttons);
    m_dontShow->setObjectName(QStringLiteral("CheckBoxNonMostrare"));
    // Only WindowText is overridden, so the box's caption follows the dialog's text colour while
    // its other colours stay the style's.
    QPalette boxPalette = m_dontShow->palette();
    boxPalette.setColor(QPalette::WindowText, textColour);
    m_dontShow->setPalette(boxPalette);
    auto* close = new QPushButton(QStringLiteral("Close"), buttons);
    close->setObjectName(QStringLiteral("ButtonClose"));
    close->setDefault(true);
    parts.buttons->addWidget(download);
    parts.buttons->addStretch(1);
    parts.buttons->addWidget(m_dontShow);
    parts.buttons->addWidget(close);

    connect(download, &QPushButton::clicked, this, [this] {
        // Anything but "No" opens the page; the question has no other answer.
        if (m_prompter.ask(QStringLiteral("Vuoi visitare il sito di Corvandine Organizer?")))
            m_desktop.openUrl(downloadPageAddress());
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(520, 340);
    shared::ui::placeOverParent(this);
}

bool TMigrationInfoForm::doNotShowAgain() const
{
    // Reads the box live; it is unticked until the user ticks it.
    return m_dontShow->isChecked();
}

} // namespace app::ui

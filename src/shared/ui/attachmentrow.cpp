/*
 * Gives a record dialog's attachment field and its buttons their behaviour, and offers the
 * clear-button pairing alone for fields without a row. The constructor wires the buttons to the
 * two pickers and routes every text change through edited(), which keeps the tooltip, the clear
 * button and the shortened path in step. The pickers never touch those three directly: they write
 * through setText(), so edited() sees their result like any typed text.
 */
#include "attachmentrow.h"

#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/attachment.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace shared::ui {
namespace {

// Far enough to take a dialog off any screen; the file dialog steps it
// sideways, the folder dialog downwards.
constexpr int OutOfSight = 7000;

} // namespace

AttachmentRow::AttachmentRow(QLineEdit* field, const Buttons& buttons, platform::Prompter& prompter,
                             const shared::AppState& state)
    : QObject(field), m_field(field), m_buttons(buttons), m_prompter(prompter), m_state(state)
{
    connect(m_buttons.file, &QAbstractButton::clicked, this, &AttachmentRow::attachFile);
    connect(m_buttons.folder, &QAbstractButton::clicked, this, &AttachmentRow::attachFolder);
    connect(m_buttons.clear, &QAbstractButton::clicked, m_field, &QLineEdit::clear);
    // The initial state has to be set here, because textChanged fires only for later changes.
    m_buttons.clear->setEnabled(!m_field->text().isEmpty());
    connect(m_field, &QLineEdit::textChanged, this, &AttachmentRow::edited);
}

void AttachmentRow::edited(const QString& text)
{
    m_field->setToolTip(text);
    m_buttons.clear->setEnabled(!text.isEmpty());
    // Setting the shortened text fires textChanged again, so edited() runs once more and sets the
    // tooltip and button for the shortened text.
    const QString relative = withoutAttachmentFolders(text, m_state.programFolder);
    if (relative != text)
        m_field->setText(relative);
}

void AttachmentRow::attachFile()
{
    const QString current = m_field->text();
    const QString folder = QFileInfo(current).path();
    // The field's own folder is used only while it exists; the emptiness check keeps an empty
    // field from yielding a folder of its own.
    const QString start = !current.isEmpty() && QFileInfo(folder).isDir()
                              ? folder
                              : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QWidget* dialog = m_field->window();
    const QPoint at = dialog->pos();
    // The saved position is put back as soon as the prompter returns, whether a file was picked or
    // not.
    dialog->move(at - QPoint(OutOfSight, 0));
    const QString file = m_prompter.openFileName(QStringLiteral("Allega file"), start,
                                                 QStringLiteral("Tutti i file (*)"));
    dialog->move(at);
    if (!file.isEmpty())
        m_field->setText(QDir::toNativeSeparators(file));
}

void AttachmentRow::attachFolder()
{
    const QString current = m_field->text();
    // Here the field's whole text must name a folder, not its parent.
    const QString start =
        !current.isEmpty() && QFileInfo(current).isDir() ? current : QDir::rootPath();
    QWidget* dialog = m_field->window();
    const QPoint at = dialog->pos();
    dialog->move(at - QPoint(0, OutOfSight));
    const QString folder = m_prompter.folderName(QStringLiteral("Allega cartella"), start);
    dialog->move(at);
    if (!folder.isEmpty())
        m_field->setText(QDir::toNativeSeparators(folder));
}

// The initial enabled state is set last, from the field's present text.
void connectClearButton(QLineEdit* field, QAbstractButton* clear)
{
    QObject::connect(clear, &QAbstractButton::clicked, field, &QLineEdit::clear);
    QObject::connect(field, &QLineEdit::textChanged, clear,
                     [clear](const QString& text) { clear->setEnabled(!text.isEmpty()); });
    clear->setEnabled(!field->text().isEmpty());
}

} // namespace shared::ui

/*
 * Puts the Prompter's questions to the user through Qt's modal dialogs, each parented to
 * dialogOwner(m_parent) and kept above it with keepAboveOwner() before it runs. Message texts pass
 * through displayText() and show as plain text. The file and folder choices share chosenFile(),
 * which gives the first chosen path or an empty text when cancelled.
 */
#include "qtprompter.h"

#include "dialogowner.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace platform {
namespace {

// The program writes line breaks as "\r" in its messages; Qt wants "\n".
QString displayText(QString text)
{
    // CRLF first, so "a\r\nb" becomes "a\nb"; replacing "\r" alone first would give "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::Icon iconOf(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Warning:
    case Prompter::Kind::WarningQuestion:
        return QMessageBox::Warning;
    case Prompter::Kind::Information:
        return QMessageBox::Information;
    case Prompter::Kind::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

} // namespace

void QtPrompter::tell(const QString& text, Kind kind, const QString& caption)
{
    QMessageBox box(iconOf(kind), caption.isEmpty() ? applicationTitle() : caption,
                    displayText(text), QMessageBox::Ok, dialogOwner(m_parent));
    box.setTextFormat(Qt::PlainText); // a task description is never markup
    keepAboveOwner(box);
    box.exec();
}

bool QtPrompter::ask(const QString& text, Kind kind, const QString& caption)
{
    QMessageBox box(iconOf(kind), caption.isEmpty() ? applicationTitle() : caption,
                    displayText(text), QMessageBox::Yes | QMessageBox::No, dialogOwner(m_parent));
    box.setTextFormat(Qt::PlainText);
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    keepAboveOwner(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtPrompter::inputText(const QString& title, const QString& prompt,
                                             const QString& initial, bool hidden)
{
    QInputDialog dialog(dialogOwner(m_parent));
    dialog.setWindowTitle(title);
    dialog.setLabelText(displayText(prompt));
    // Hidden input echoes as password characters.
    dialog.setTextEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(initial);
    keepAboveOwner(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

QString chosenFile(QFileDialog& dialog)
{
    keepAboveOwner(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty text when nothing is selected.
    return dialog.selectedFiles().value(0);
}

} // namespace

QString QtPrompter::openFileName(const QString& title, const QString& folder,
                                 const QString& filter)
{
    QFileDialog dialog(dialogOwner(m_parent), title, startFolder(folder), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only an existing file can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

Prompter::SaveAnswer QtPrompter::saveFile(const QString& title, const QString& proposedPath,
                                          const QString& filter)
{
    QFileDialog dialog(dialogOwner(m_parent), title, startPath(proposedPath), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets a name that does not exist yet be chosen.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks about overwriting itself, once it has settled the
    // name the file really gets.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString path = chosenFile(dialog);
    // The type is reported only with a path.
    return {path, path.isEmpty() ? QString() : dialog.selectedNameFilter()};
}

QString QtPrompter::folderName(const QString& title, const QString& folder)
{
    QFileDialog dialog(dialogOwner(m_parent), title, startFolder(folder));
    dialog.setFileMode(QFileDialog::Directory);
    // Folders only, no files listed.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dialog);
}

std::optional<unsigned> QtPrompter::colour(unsigned initial)
{
    // fromRgb() ignores the top byte of initial.
    QColorDialog dialog(QColor::fromRgb(initial), dialogOwner(m_parent));
    keepAboveOwner(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // rgb() fills the top byte with alpha; the mask keeps 0xRRGGBB, so opaque 0xFF336699 returns
    // 0x336699.
    return dialog.selectedColor().rgb() & 0xFFFFFF;
}

} // namespace platform

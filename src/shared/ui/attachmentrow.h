#pragma once

#include <QObject>

class QAbstractButton;
class QLineEdit;

namespace platform {
class Prompter;
}
namespace shared {
struct AppState;
}

namespace shared::ui {

// The attachment field of a record dialog with its three buttons. "File" and
// "Folder" fill it from the system's file and folder dialogs, starting where
// the field points (else the desktop or the root folder); cancelled, the
// text stays. "Clear" empties it and is enabled only while it holds text.
// Whatever fills it, a path inside the program's attachment folders is cut
// to its part below them, and the field's tooltip shows the whole text.
//
// The dialogs stay on top of every window: while a file or folder dialog is
// open the dialog steps out of sight, and back to where it stood afterwards.
// The dialog makes and lays out the field and the buttons; the row gives them
// their behaviour and lives as long as the field.
class AttachmentRow final : public QObject
{
    Q_OBJECT
public:
    struct Buttons
    {
        QAbstractButton* file = nullptr;
        QAbstractButton* folder = nullptr;
        QAbstractButton* clear = nullptr;
    };

    AttachmentRow(QLineEdit* field, const Buttons& buttons, platform::Prompter& prompter,
                  const shared::AppState& state);

    void attachFile();
    void attachFolder();

private:
    void edited(const QString& text);

    QLineEdit* m_field;
    Buttons m_buttons;
    platform::Prompter& m_prompter;
    const shared::AppState& m_state;
};

// Enables `clear` only while `field` holds text; a click on it empties the field.
void connectClearButton(QLineEdit* field, QAbstractButton* clear);

} // namespace shared::ui

/*
 * Builds the widgets of the contact dialogs and wires each button and menu entry to the
 * ContactDialog slot that acts on it: a title bar, a field grid with the photo and birthday column
 * beside it, and a button bar whose buttons depend on the mode. buildFields() briefly points
 * m_fieldsPanel at the inner grid widget, so that addLine() and addAttachment() append rows there.
 * It then points it back at the outer panel, which it returns. Every line field records its typing
 * limit in m_limited, and m_enter must already exist, because each field is registered with it.
 */
#include "calendar/taskdialoglogic.h"
#include "contactdialog.h"
#include "shared/appstate.h"
#include "shared/ui/attachmentrow.h"
#include "shared/ui/dialogframe.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

// How the contact dialogs' widgets are laid out; what they do is in
// contactdialog.cpp and contactdialogbirthday.cpp.

namespace contacts::ui {

using shared::ui::dialogBarButton;
using shared::ui::dialogToolButton;
using shared::ui::fieldCaption;

namespace {

// Adds a named entry and returns its action so the caller can connect it; the Cancel entries are
// left unconnected, so choosing one only closes the menu.
QAction* menuEntry(QMenu* menu, const char* name, const QString& text)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// The caption depends on the mode; Hint calls showHint(), and the note button is only created and
// stored here.
QWidget* ContactDialog::buildTitle()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelTitolo"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 2, 2, 2);
    auto* title = new QLabel(m_mode == Mode::New ? QStringLiteral("Insert Contact")
                                                 : QStringLiteral("Modify Contact"),
                             panel);
    title->setObjectName(QStringLiteral("LabelTitolo"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Clicks on the caption fall through to the title panel underneath.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title, 1);
    auto* hint = dialogToolButton(panel, QStringLiteral("SpeedButtonHint"), QStringLiteral("Hint"),
                                  QStringLiteral("Hint"));
    hint->setAutoRaise(true);
    connect(hint, &QToolButton::clicked, this, &ContactDialog::showHint);
    row->addWidget(hint);
    m_noteButton =
        dialogToolButton(panel, QStringLiteral("SpeedButtonZoomNote"), QStringLiteral("+"),
                         QStringLiteral("Expand / Collapse edit notes area"));
    m_noteButton->setAutoRaise(true);
    row->addWidget(m_noteButton);
    return panel;
}

// Each call appends a row at the grid's current row count, with the caption in column 0 and the
// field spanning columns 1 to 4; only the Name field passes true as fieldCaption()'s third
// argument.
QLineEdit* ContactDialog::addLine(const char* name, const QString& text, int limit)
{
    auto* grid = static_cast<QGridLayout*>(m_fieldsPanel->layout());
    const int row = grid->rowCount();
    auto* field = new QLineEdit(m_fieldsPanel);
    field->setObjectName(QString::fromLatin1(name));
    // The same limit goes into m_limited, so the field's limit stays reachable together with the
    // field.
    field->setMaxLength(limit);
    m_enter->watch(field);
    m_limited.append({field, limit});
    grid->addWidget(fieldCaption(text, m_fieldsPanel, field->objectName() == u"Edit_ragsoc"), row,
                    0);
    grid->addWidget(field, row, 1, 1, 4);
    return field;
}

// Must follow addLine() for the same field: rowCount() - 1 is the row addLine() just made.
void ContactDialog::addAttachment(QLineEdit* field)
{
    auto* grid = static_cast<QGridLayout*>(m_fieldsPanel->layout());
    const int row = grid->rowCount() - 1;
    // The field is narrowed from columns 1–4 to column 1 alone, which frees columns 2–4 for the
    // File, Folder and Clear buttons.
    grid->removeWidget(field);
    grid->addWidget(field, row, 1);
    const QString name = field->objectName();
    // Button names are the field's name plus a suffix, e.g. Edit_Allegato2_File.
    const shared::ui::AttachmentRow::Buttons buttons{
        dialogToolButton(m_fieldsPanel, name + QStringLiteral("_File"), QStringLiteral("File"),
                         QStringLiteral("Attach file")),
        dialogToolButton(m_fieldsPanel, name + QStringLiteral("_Folder"), QStringLiteral("Folder"),
                         QStringLiteral("Attach folder")),
        dialogToolButton(m_fieldsPanel, name + QStringLiteral("_Clear"), QStringLiteral("Clear"),
                         QStringLiteral("Clear"))};
    // The row object gets the field, its three buttons, the prompter and the app state.
    new shared::ui::AttachmentRow(field, buttons, m_deps.services.prompter, m_deps.state);
    grid->addWidget(buttons.file, row, 2);
    grid->addWidget(buttons.folder, row, 3);
    grid->addWidget(buttons.clear, row, 4);
}

// An outer row holds the form grid, which takes the spare width, and the photo column at its fixed
// size.
QWidget* ContactDialog::buildFields()
{
    m_fieldsPanel = new QWidget(this);
    m_fieldsPanel->setObjectName(QStringLiteral("PanelDati"));
    auto* outer = new QHBoxLayout(m_fieldsPanel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* form = new QWidget(m_fieldsPanel);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(8, 8, 8, 8);
    // Only the field column stretches, so the captions keep their natural width.
    grid->setColumnStretch(1, 1);
    outer->addWidget(form, 1);
    // This runs before m_fieldsPanel is switched, so the photo column is a child of the outer
    // panel and not of the form.
    outer->addWidget(buildPhoto());

    // addLine() puts each field under the ones before.
    QWidget* panel = m_fieldsPanel;
    m_fieldsPanel = form;
    m_name = addLine("Edit_ragsoc", QStringLiteral("Name"), limit::Name);
    // Every edit of the name re-checks which buttons are enabled.
    connect(m_name, &QLineEdit::textChanged, this, &ContactDialog::updateButtons);
    m_company = addLine("Edit_soc", QStringLiteral("Company"), limit::Company);

    m_group = new QComboBox(form);
    m_group->setObjectName(QStringLiteral("ComboBox_Contact_Group"));
    m_group->setEditable(true);
    // Typing a new name never adds it to the list; a save adds it to the
    // contact groups.
    m_group->setInsertPolicy(QComboBox::NoInsert);
    m_group->addItems(m_start.groups);
    // The combo's line edit gets the same limit, Enter handling and m_limited entry that addLine()
    // gives the other fields; it is built by hand because addLine() only makes QLineEdits.
    m_group->lineEdit()->setMaxLength(limit::Group);
    m_enter->watch(m_group->lineEdit());
    m_limited.append({m_group->lineEdit(), limit::Group});
    int row = grid->rowCount();
    grid->addWidget(fieldCaption(QStringLiteral("Group"), form), row, 0);
    grid->addWidget(m_group, row, 1, 1, 4);

    m_phone = addLine("Edit_tel", QStringLiteral("Phone"), limit::Text);
    m_mobile = addLine("Edit_mobile", QStringLiteral("Mobile"), limit::Text);
    m_fax = addLine("Edit_Fax", QStringLiteral("Fax"), limit::Text);
    m_skype = addLine("EDIT_skype", QStringLiteral("Skype"), limit::Text);
    m_email = addLine("Edit_email", QStringLiteral("E-mail"), limit::Text);
    m_site = addLine("Edit_Site", QStringLiteral("Web"), limit::Text);

    m_address = new QPlainTextEdit(form);
    m_address->setObjectName(QStringLiteral("EDIT_indirizzo"));
    // Tab leaves the box instead of typing a tab character.
    m_address->setTabChangesFocus(true);
    // Three text lines plus 12 px for the frame: with a line spacing of 16 px the box is 60 px
    // high.
    m_address->setFixedHeight(m_address->fontMetrics().lineSpacing() * 3 + 12);
    row = grid->rowCount();
    grid->addWidget(fieldCaption(QStringLiteral("Address"), form), row, 0, Qt::AlignTop);
    grid->addWidget(m_address, row, 1, 1, 4);

    m_note = new QPlainTextEdit(form);
    m_note->setObjectName(QStringLiteral("Edit_note"));
    m_note->setTabChangesFocus(true);
    row = grid->rowCount();
    grid->addWidget(fieldCaption(QStringLiteral("Note"), form), row, 0, Qt::AlignTop);
    grid->addWidget(m_note, row, 1, 1, 4);
    // The note row takes all the extra height when the dialog grows.
    grid->setRowStretch(row, 1);

    static const char* const names[] = {"Edit_Allegato", "Edit_Allegato2", "Edit_Allegato3"};
    // Each attachment row is made by addLine() and then reshaped at once by addAttachment(), which
    // depends on that row being the last one.
    for (int i = 0; i < 3; ++i) {
        m_attachments[i] =
            addLine(names[i], QStringLiteral("Attach ") + QString::number(i + 1), limit::Text);
        m_attachments[i]->setPlaceholderText(
            QStringLiteral("Attach a file, folder, e-mail or website"));
        addAttachment(m_attachments[i]);
    }
    // From here on m_fieldsPanel names the outer panel again, and that panel is returned.
    m_fieldsPanel = panel;
    return m_fieldsPanel;
}

// The photo button is a fixed 150×180 frame whose icon area leaves 3 px on each side; InstantPopup
// makes a click open its menu directly.
QWidget* ContactDialog::buildPhoto()
{
    auto* column = new QWidget(m_fieldsPanel);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 8, 8, 8);
    m_photoButton = dialogToolButton(column, QStringLiteral("SpeedButtonImgContact"),
                                     QStringLiteral("Photo"), QStringLiteral("Allega una foto"));
    m_photoButton->setFixedSize(150, 180);
    m_photoButton->setIconSize(QSize(144, 174));
    m_photoButton->setPopupMode(QToolButton::InstantPopup);
    auto* photoMenu = new QMenu(m_photoButton);
    photoMenu->setObjectName(QStringLiteral("PopupMenuFoto"));
    connect(menuEntry(photoMenu, "Apri1", QStringLiteral("Open")), &QAction::triggered, this,
            &ContactDialog::openPhoto);
    connect(menuEntry(photoMenu, "Elimina1", QStringLiteral("Delete")), &QAction::triggered, this,
            &ContactDialog::deletePhoto);
    photoMenu->addSeparator();
    menuEntry(photoMenu, "Annulla1", QStringLiteral("Cancel"));
    m_photoButton->setMenu(photoMenu);
    layout->addWidget(m_photoButton);

    m_birthday = dialogToolButton(column, QStringLiteral("SpeedButtonCompleanno"), BirthdayCaption,
                                  QStringLiteral("Associa un evento annuale al contatto"));
    m_birthday->setMinimumWidth(150);
    // Only Modify gives the birthday button a menu; in New a click goes to
    // birthdayButtonClicked().
    if (m_mode == Mode::Modify) {
        m_birthday->setPopupMode(QToolButton::InstantPopup);
        m_birthdayMenu = new QMenu(m_birthday);
        m_birthdayMenu->setObjectName(QStringLiteral("PopupMenuCompleanno"));
        connect(menuEntry(m_birthdayMenu, "Modifica1", QStringLiteral("Insert")),
                &QAction::triggered, this, &ContactDialog::birthdayInsertOrModify);
        connect(menuEntry(m_birthdayMenu, "Cerca1", QStringLiteral("Search")), &QAction::triggered,
                this, &ContactDialog::birthdaySearch);
        connect(menuEntry(m_birthdayMenu, "Dissocia1", QStringLiteral("Unlink")),
                &QAction::triggered, this, &ContactDialog::birthdayUnlink);
        connect(menuEntry(m_birthdayMenu, "Elimina2", QStringLiteral("Delete")),
                &QAction::triggered, this, &ContactDialog::birthdayDelete);
        m_birthdayMenu->addSeparator();
        menuEntry(m_birthdayMenu, "Annulla2", QStringLiteral("Cancel"));
        m_birthday->setMenu(m_birthdayMenu);
    } else {
        connect(m_birthday, &QToolButton::clicked, this, &ContactDialog::birthdayButtonClicked);
    }
    layout->addWidget(m_birthday);
    // The stretch keeps both buttons at the top of the column.
    layout->addStretch(1);
    return column;
}

// New gets Insert and Insert and close, and Modify gets Modify and Print, so the buttons of the
// other mode stay null; Close rejects the dialog in both modes.
QWidget* ContactDialog::buildButtons()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelBottoni"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 6, 6);
    if (m_mode == Mode::New) {
        m_insert = dialogBarButton(bar, QStringLiteral("SpeedButtonAdd"), QStringLiteral("Insert"));
        connect(m_insert, &QPushButton::clicked, this, &ContactDialog::insert);
        row->addWidget(m_insert);
        m_insertClose = dialogBarButton(bar, QStringLiteral("SpeedButtonAddClose"),
                                        QStringLiteral("Insert and close"));
        connect(m_insertClose, &QPushButton::clicked, this, &ContactDialog::insertAndClose);
        row->addWidget(m_insertClose);
    } else {
        m_modify = dialogBarButton(bar, QStringLiteral("SpeedButtonMod"), QStringLiteral("Modify"));
        connect(m_modify, &QPushButton::clicked, this, &ContactDialog::modify);
        row->addWidget(m_modify);
        auto* print = dialogBarButton(bar, QStringLiteral("SpeedButtonPrintContact"),
                                      QStringLiteral("Print"));
        connect(print, &QPushButton::clicked, this, &ContactDialog::print);
        row->addWidget(print);
    }
    row->addStretch(1);
    auto* close = dialogBarButton(bar, QStringLiteral("SpeedButton3"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    return bar;
}

} // namespace contacts::ui

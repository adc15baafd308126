/*
 * Shows a modal, frameless dialog that creates or edits one contact of the address book. The
 * constructor picks the section colour and the Enter action. setUp builds the title, fields, note
 * area and buttons, then either loads a stored contact or clears the fields for a new one. save
 * copies the widgets into ContactFields through fields() and writes them with ContactWriter,
 * inserting or updating by m_codcon, then announces the code with contactSaved. TAggConForm and
 * TModConForm fix the mode and call setUp, which creates the widgets the other methods use.
 */
#include "contactdialog.h"

#include "calendar/taskdialoglogic.h"
#include "contacts/contactphoto.h"
#include "platform/printer.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/ui/dialogframe.h"
#include "shared/ui/notearea.h"
#include "store/settings.h"
#include "themes/colourtext.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace contacts::ui {
namespace {

// The size the dialogs are laid out for at a window scale of 100.
constexpr QSize DesignedSize(640, 560);

const QString PhotoCaption = QStringLiteral("Photo");

// A value longer than the field lets one type (imported data) is shown and
// kept whole: the limit grows to it instead of cutting it.
void setWhole(QLineEdit* field, const QString& text, int limit)
{
    // The raised limit stays until clearFields puts back the plain one, so typing can never go
    // past the longer of the two.
    field->setMaxLength(std::max<int>(limit, int(text.size())));
    field->setText(text);
}

} // namespace

QString contactHintMessage(ContactDialog::Mode mode)
{
    // The mode chooses the first sentence; the note on Skype syntax follows it in both modes,
    // after two carriage returns.
    return calendar::descriptionMessage(
               mode == ContactDialog::Mode::New
                   ? QStringLiteral(
                         "This module allows you to enter a new contact in Address Book.")
                   : QStringLiteral("This module allows you to update contact informations.")) +
           QStringLiteral("\r\r- Skype syntax \"skype:username?call\" to call or "
                          "\"skype:username?chat\" to chat.");
}

ContactDialog::ContactDialog(Mode mode, calendar::ui::TaskDialogDeps& deps,
                             const ContactDialogStart& start, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_mode(mode), m_deps(deps), m_start(start)
{
    setModal(true);
    setWindowTitle(mode == Mode::New ? QStringLiteral("-> New Contact")
                                     : QStringLiteral("-> Modify Contact"));
    const auto rgb =
        themes::parseColourText(deps.settings.sectionColour(store::Settings::Section::Contacts));
    // A section colour whose text does not parse falls back to 0xC0C0C0.
    m_sectionColour = QColor::fromRgb(rgb.value_or(0xC0C0C0));
    // Enter runs defaultAction, which saves only when the mode's button is enabled.
    m_enter = new shared::ui::EnterKeyAction([this] { defaultAction(); }, this);
}

ContactDialog::~ContactDialog() = default;

void ContactDialog::setUp(const std::optional<ContactFields>& stored, qint64 codcon,
                          bool enlargedNote)
{
    QWidget* title = buildTitle();
    QWidget* fields = buildFields(); // first: it makes m_note
    m_notes = new shared::ui::NoteArea(fields, m_note, m_noteButton, this);
    QWidget* buttons = buildButtons();
    shared::ui::frameRecordDialog(this, {title, m_notes, fields, buttons}, m_sectionColour,
                                  QColor::fromRgb(m_deps.theme.titleText));
    // A later save updates this code. A new contact passes 0 and gets its code from the insert.
    m_codcon = codcon;
    if (stored) {
        refreshBirthday();
        load(*stored);
    } else {
        // A new contact starts in the caller's current group. clearFields leaves the group's line
        // edit alone, so this text survives it.
        m_group->setEditText(m_start.currentGroup);
        clearFields();
    }
    // Enables the save buttons only when the loaded name is not empty.
    updateButtons();
    // Scaled after the content is in place, from the layout size at 100 to the user's scale.
    shared::ui::scaleDialog(this, DesignedSize, m_deps.settings.scalePercent());
    // The enlarged note area is restored last, after scaling.
    if (enlargedNote)
        toggleNoteArea();
}

ContactFields ContactDialog::fields() const
{
    ContactFields f;
    f.name = m_name->text();
    f.company = m_company->text();
    f.phone = m_phone->text();
    f.mobile = m_mobile->text();
    f.skype = m_skype->text();
    f.fax = m_fax->text();
    f.email = m_email->text();
    f.site = m_site->text();
    f.address = m_address->toPlainText();
    f.note = m_note->toPlainText();
    f.group = m_group->currentText();
    f.attachment1 = m_attachments[0]->text();
    f.attachment2 = m_attachments[1]->text();
    f.attachment3 = m_attachments[2]->text();
    f.photo = m_photoPath;
    return f;
}

void ContactDialog::clearFields()
{
    // Each limited field is emptied and its plain limit restored, undoing any limit setWhole
    // raised. The group's line edit is skipped, so after Insert the next contact keeps the group
    // just used.
    for (const auto& [field, limit] : std::as_const(m_limited)) {
        if (field != m_group->lineEdit()) {
            field->clear();
            field->setMaxLength(limit);
        }
    }
    m_address->clear();
    m_note->clear();
    m_photoPath.clear();
    showPhoto(QImage());
    m_name->setFocus();
}

void ContactDialog::load(const ContactFields& s)
{
    setWhole(m_group->lineEdit(), s.group, limit::Group);
    setWhole(m_name, s.name, limit::Name);
    m_address->setPlainText(s.address);
    setWhole(m_phone, s.phone, limit::Text);
    setWhole(m_fax, s.fax, limit::Text);
    setWhole(m_email, s.email, limit::Text);
    m_note->setPlainText(s.note);
    setWhole(m_site, s.site, limit::Text);
    setWhole(m_company, s.company, limit::Company);
    setWhole(m_mobile, s.mobile, limit::Text);
    setWhole(m_attachments[0], s.attachment1, limit::Text);
    setWhole(m_attachments[1], s.attachment2, limit::Text);
    setWhole(m_attachments[2], s.attachment3, limit::Text);
    setWhole(m_skype, s.skype, limit::Text);
    // A picture that cannot be reached now (a drive not mounted, a path from
    // another system) keeps its stored path: only Delete forgets it. One
    // found in the program's "pics" folder is stored there from now on.
    const QString found = resolveContactPhoto(s.photo, m_deps.state.programFolder);
    m_photoPath = found.isEmpty() ? s.photo : found;
    showPhoto(found.isEmpty() ? QImage() : loadContactPhoto(found));
    m_name->setFocus();
}

void ContactDialog::showPhoto(const QImage& image)
{
    m_photo = image;
    // With no picture, the button shows the Photo caption instead of an icon. m_photo is kept
    // either way, and openPhoto reads it to know whether a picture is shown.
    if (image.isNull()) {
        m_photoButton->setIcon(QIcon());
        m_photoButton->setText(PhotoCaption);
        m_photoButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    // Centred, its proportions kept.
    const QSize room = m_photoButton->iconSize();
    m_photoButton->setIcon(
        QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_photoButton->setText(QString());
    m_photoButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void ContactDialog::updateButtons()
{
    // The save buttons follow the name: with an empty name none is enabled. A null button among
    // the three is skipped.
    const bool named = !m_name->text().isEmpty();
    for (QPushButton* b : {m_insert, m_insertClose, m_modify})
        if (b)
            b->setEnabled(named);
}

bool ContactDialog::save()
{
    // A name is required; without one nothing is written and the dialog stays as it is.
    if (m_name->text().isEmpty())
        return false;
    // The field is rewritten to the form nameAsShown gives before fields() reads it, so the dialog
    // shows the name as it is stored.
    m_name->setText(nameAsShown(m_name->text()));
    ContactWriter writer(m_deps.database);
    if (m_mode == Mode::New) {
        m_codcon = writer.insert(fields());
    } else if (!writer.update(m_codcon, fields())) {
        m_deps.services.prompter.tell(ContactGoneMessage, platform::Prompter::Kind::Warning);
        return false;
    }
    // Records that at least one save succeeded while the dialog was open, including saves after
    // Insert kept it open.
    m_savedAny = true;
    emit contactSaved(m_codcon);
    return true;
}

void ContactDialog::insert()
{
    if (!save())
        return;
    // Insert keeps the dialog open for the next contact: the note area returns to normal size and
    // every field but the group is cleared.
    if (noteAreaEnlarged())
        toggleNoteArea();
    clearFields();
}

void ContactDialog::insertAndClose()
{
    if (save())
        accept();
}

void ContactDialog::modify()
{
    if (save())
        accept();
}

void ContactDialog::defaultAction()
{
    // Each branch checks its button's enabled state, so Enter with an empty name does nothing.
    if (m_mode == Mode::New && m_insertClose->isEnabled())
        insertAndClose();
    else if (m_mode == Mode::Modify && m_modify->isEnabled())
        modify();
}

void ContactDialog::print()
{
    // Prints a picture of the dialog as it is on screen, titled with the window title.
    m_deps.printer.printImage(grab().toImage(), windowTitle());
}

void ContactDialog::showHint()
{
    m_deps.services.prompter.tell(contactHintMessage(m_mode),
                                  platform::Prompter::Kind::Information);
}

bool ContactDialog::noteAreaEnlarged() const
{
    return m_notes->enlarged();
}

void ContactDialog::toggleNoteArea()
{
    m_notes->toggle();
}

void ContactDialog::openPhoto()
{
    const QString pics = QDir(m_deps.state.programFolder).filePath(QStringLiteral("pics"));
    // Starts in the program's pics folder when it exists, otherwise at an empty path. When
    // modifying a contact whose picture is shown, it starts at that picture's file.
    QString start = QFileInfo(pics).isDir() ? pics : QString();
    if (m_mode == Mode::Modify && !m_photo.isNull())
        start = m_photoPath;
    const QString file = m_deps.services.prompter.openFileName(
        QStringLiteral("Open picture"), start,
        QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.gif *.ico *.tif *.tiff *.webp *.wmf "
                       "*.emf);;All files (*)"));
    if (file.isEmpty())
        return;
    QString error;
    const QImage image = loadContactPhoto(file, &error);
    if (image.isNull()) {
        // The picture and path the contact had stay.
        m_deps.services.prompter.tell(error, platform::Prompter::Kind::Warning);
        return;
    }
    // The path is stored with the platform's separators.
    m_photoPath = QDir::toNativeSeparators(file);
    showPhoto(image);
}

void ContactDialog::deletePhoto()
{
    // With the path cleared, the next save stores no picture, because fields() takes the photo
    // from m_photoPath.
    m_photoPath.clear();
    showPhoto(QImage());
}

TAggConForm::TAggConForm(calendar::ui::TaskDialogDeps& deps, const ContactDialogStart& start,
                         QWidget* parent)
    : ContactDialog(Mode::New, deps, start, parent)
{
    setObjectName(QStringLiteral("AggConForm"));
    // A new contact: nothing stored, code 0, note area at normal size.
    setUp(std::nullopt, 0, false);
}

TModConForm::TModConForm(calendar::ui::TaskDialogDeps& deps, const ContactDialogStart& start,
                         qint64 codcon, const ContactFields& stored, bool enlargedNote,
                         QWidget* parent)
    : ContactDialog(Mode::Modify, deps, start, parent)
{
    setObjectName(QStringLiteral("ModConForm"));
    // Loads the stored fields under codcon and opens the note area enlarged when asked to.
    setUp(stored, codcon, enlargedNote);
}

} // namespace contacts::ui

#include "tododialog.h"

#include "calendar/taskdialoglogic.h"
#include "platform/printer.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/ui/attachmentrow.h"
#include "shared/ui/dialogframe.h"
#include "shared/ui/notearea.h"
#include "store/settings.h"
#include "themes/colourtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace todo::ui {
namespace {

constexpr QSize DesignedSize(470, 330);
constexpr int DefaultPriority = 5;

// The to-do dialogs' buttons, unlike the other record dialogs', take the
// focus with Tab.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint = QString())
{
    return shared::ui::dialogToolButton(parent, QLatin1String(name), text,
                                        hint.isEmpty() ? text : hint, Qt::TabFocus);
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* text)
{
    return shared::ui::dialogBarButton(parent, QLatin1String(name), QLatin1String(text),
                                       Qt::StrongFocus);
}

} // namespace

ToDoDialog::ToDoDialog(Mode mode, ToDoDialogDeps deps, const ToDoEntry& entry, bool enlargedNote,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_mode(mode), m_deps(std::move(deps)), m_query(m_deps.database)
{
    setModal(true);
    setObjectName(mode == Mode::New ? QStringLiteral("AggToDoForm")
                                    : QStringLiteral("ModToDoForm"));
    setWindowTitle(mode == Mode::New ? QStringLiteral("-> Add in To-Do List")
                                     : QStringLiteral("-> Modify in To-Do List"));
    // The section colour comes from the settings, with a fixed colour when the stored text does
    // not parse.
    const auto rgb =
        themes::parseColourText(m_deps.settings.sectionColour(store::Settings::Section::ToDo));
    m_colour = QColor::fromRgb(rgb.value_or(0xF8DCBA));

    QWidget* title = buildTitle();
    QWidget* fields = buildFields(); // first: it makes m_note and its toggle
    // NoteArea needs m_note and m_noteToggle, which buildFields has just made.
    m_notes = new shared::ui::NoteArea(fields, m_note, m_noteToggle, this);
    QWidget* buttons = buildButtons();
    shared::ui::frameRecordDialog(this, {title, m_notes, fields, buttons}, m_colour);
    // Enter in any watched field runs defaultAction. The note editor is not watched, so Enter
    // there stays a line break.
    auto* enter = new shared::ui::EnterKeyAction([this] { defaultAction(); }, this);
    for (QWidget* field : {static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_priority),
                           static_cast<QWidget*>(m_attachment), static_cast<QWidget*>(m_link),
                           static_cast<QWidget*>(m_group)})
        enter->watch(field);

    // Known groups are sorted case-insensitively before they are added; names typed later are
    // inserted alphabetically by the insert policy.
    QStringList groups = m_deps.groups;
    groups.sort(Qt::CaseInsensitive);
    m_group->addItems(groups);
    load(entry);
    shared::ui::scaleDialog(this, DesignedSize, m_deps.settings.scalePercent());
    // Enlarging comes after scaling, so it works on the scaled dialog.
    if (enlargedNote)
        toggleNoteArea();
}

ToDoDialog::~ToDoDialog() = default;

QWidget* ToDoDialog::buildTitle()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel_Title"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 4, 4);
    auto* title = new QLabel(
        m_mode == Mode::New ? QStringLiteral("Insert Task") : QStringLiteral("Modity Task"), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* hint = toolButton(panel, "SpeedButtonHint", QStringLiteral("?"), QStringLiteral("Hint"));
    hint->setAutoRaise(true);
    row->addWidget(title, 1);
    row->addWidget(hint);
    connect(hint, &QToolButton::clicked, this, &ToDoDialog::showHint);
    return panel;
}

QWidget* ToDoDialog::buildFields()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    int row = 0;

    auto* descriptionLabel = new QLabel(QStringLiteral("Description"), panel);
    QFont bold = descriptionLabel->font();
    bold.setBold(true);
    descriptionLabel->setFont(bold);
    m_description = new QLineEdit(panel);
    m_description->setObjectName(QStringLiteral("Edit_id"));
    m_description->setMaxLength(255);
    grid->addWidget(descriptionLabel, row, 0);
    grid->addWidget(m_description, row++, 1, 1, 4);

    m_note = new QPlainTextEdit(panel);
    m_note->setObjectName(QStringLiteral("Memo"));
    m_noteToggle = toolButton(panel, "SpeedButtonBigNote", QStringLiteral("+"),
                              QStringLiteral("Area note grande/normale"));
    auto* noteLabel = new QVBoxLayout;
    noteLabel->addWidget(new QLabel(QStringLiteral("Note"), panel));
    noteLabel->addWidget(m_noteToggle);
    noteLabel->addStretch(1);
    grid->addLayout(noteLabel, row, 0);
    grid->addWidget(m_note, row++, 1, 1, 4);

    m_priority = new QSpinBox(panel);
    m_priority->setObjectName(QStringLiteral("SpinEdit_Priority"));
    m_priority->setRange(1, 99);
    m_priority->setValue(DefaultPriority);
    grid->addWidget(new QLabel(QStringLiteral("Priority"), panel), row, 0);
    grid->addWidget(m_priority, row, 1);
    // Only Modify mode gets the completion controls; in New mode those members are never created.
    if (m_mode == Mode::Modify) {
        m_done = new QCheckBox(QStringLiteral("Done"), panel);
        m_done->setObjectName(QStringLiteral("CheckBoxSolved"));
        m_bar = new QSlider(Qt::Horizontal, panel);
        m_bar->setObjectName(QStringLiteral("TrackBarPercento"));
        m_bar->setRange(0, 100);
        m_bar->setSingleStep(1);
        m_bar->setPageStep(10);
        m_percentLabel = new QLabel(QStringLiteral("0%"), panel);
        m_percentLabel->setObjectName(QStringLiteral("Label_Percentage"));
        m_percentLabel->setMinimumWidth(36);
        grid->addWidget(m_done, row, 2);
        grid->addWidget(m_bar, row, 3);
        grid->addWidget(m_percentLabel, row, 4);
        // valueChanged fires both for user drags and for the setValue calls made by doneClicked
        // and load.
        connect(m_bar, &QSlider::valueChanged, this, &ToDoDialog::barMoved);
        // Only the user's click moves the bar: the bar's own ticking must not.
        connect(m_done, &QCheckBox::clicked, this, &ToDoDialog::doneClicked);
    }
    ++row;

    m_attachment = new QLineEdit(panel);
    m_attachment->setObjectName(QStringLiteral("Edit_Allegato"));
    m_attachment->setMaxLength(255);
    const shared::ui::AttachmentRow::Buttons attach{
        toolButton(panel, "SpeedButtonAttachFile", QStringLiteral("Attach file")),
        toolButton(panel, "SpeedButtonAttachFolder", QStringLiteral("Attach folder")),
        toolButton(panel, "SpeedButtonClearAllegato", QStringLiteral("Clear"))};
    grid->addWidget(new QLabel(QStringLiteral("Attach a file, folder, e-mail or website"), panel),
                    row++, 0, 1, 5);
    auto* attachRow = new QHBoxLayout;
    attachRow->addWidget(m_attachment, 1);
    attachRow->addWidget(attach.file);
    attachRow->addWidget(attach.folder);
    attachRow->addWidget(attach.clear);
    grid->addLayout(attachRow, row++, 0, 1, 5);

    m_link = new QLineEdit(panel);
    m_link->setObjectName(QStringLiteral("Edit_Ricerca"));
    m_link->setMaxLength(50);
    auto* clearLink = toolButton(panel, "SpeedButtonClearRicerca", QStringLiteral("Clear"));
    grid->addWidget(new QLabel(QStringLiteral("Link to a contact, company or group"), panel), row++,
                    0, 1, 5);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(m_link, 1);
    linkRow->addWidget(clearLink);
    grid->addLayout(linkRow, row++, 0, 1, 5);

    m_group = new QComboBox(panel);
    m_group->setObjectName(QStringLiteral("ComboBox_List_Group"));
    m_group->setEditable(true);
    m_group->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_group->lineEdit()->setMaxLength(50);
    grid->addWidget(new QLabel(QStringLiteral("Group"), panel), row, 0);
    grid->addWidget(m_group, row++, 1, 1, 4);
    grid->setColumnStretch(3, 1);

    connect(m_description, &QLineEdit::textChanged, this, &ToDoDialog::descriptionEdited);
    // AttachmentRow drives the file, folder and clear buttons of the attachment field.
    m_attachmentRow =
        new shared::ui::AttachmentRow(m_attachment, attach, m_deps.services.prompter, m_deps.state);
    shared::ui::connectClearButton(m_link, clearLink);
    return panel;
}

QWidget* ToDoDialog::buildButtons()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel_Buttons"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 6, 6, 6);
    row->addStretch(1);
    if (m_mode == Mode::New) {
        m_insert = pushButton(bar, "BitBtnInsert", "Insert");
        m_insertClose = pushButton(bar, "BitBtnInsertClose", "Insert and close");
        row->addWidget(m_insert);
        row->addWidget(m_insertClose);
        connect(m_insert, &QPushButton::clicked, this, &ToDoDialog::insert);
        connect(m_insertClose, &QPushButton::clicked, this, &ToDoDialog::insertAndClose);
    } else {
        m_modify = pushButton(bar, "BitBtnModify", "Modify");
        row->addWidget(m_modify);
        connect(m_modify, &QPushButton::clicked, this, &ToDoDialog::modify);
    }
    auto* close = pushButton(bar, "BitBtnClose", "Close");
    row->addWidget(close);
    connect(close, &QPushButton::clicked, this, &ToDoDialog::reject);
    // Print exists only in Modify mode and only when a printer was supplied.
    if (m_mode == Mode::Modify && m_deps.printer) {
        auto* print = pushButton(bar, "BitBtnPrint", "Print");
        row->addWidget(print);
        connect(print, &QPushButton::clicked, this,
                [this] { m_deps.printer->printImage(grab().toImage(), windowTitle()); });
    }
    return bar;
}

void ToDoDialog::load(const ToDoEntry& entry)
{
    m_codtod = entry.codtod;
    m_flag = entry.flag;
    if (m_mode == Mode::Modify) {
        // setValue(0) on a new bar, which is already at 0, emits no valueChanged, so barMoved is
        // called directly to set the label and m_completion.
        m_bar->setValue(entry.percento);
        barMoved(entry.percento);
        m_priority->setValue(entry.priority);
        // Done is set from the stored state after barMoved, so a "Yes" entry at 50 percent shows
        // ticked with the bar at 50. setChecked emits no clicked, so the bar does not move.
        m_done->setChecked(entry.done);
        m_completion.done = entry.done;
    }
    m_description->setText(entry.id);
    m_note->setPlainText(entry.note);
    m_attachment->setText(entry.allegato);
    m_link->setText(entry.ricerca);
    m_group->setEditText(entry.gruppo);
    // Called directly so a New dialog opened on an empty description starts with its save buttons
    // disabled.
    descriptionEdited();
    m_description->setFocus();
}

void ToDoDialog::barMoved(int position)
{
    // moveBar ticks done only past 99: position 100 ticks Done, and 99 unticks it.
    m_completion.moveBar(position);
    m_percentLabel->setText(QString::number(position) + u'%');
    // The blocker keeps the box's own signals quiet while it follows the bar.
    const QSignalBlocker blocker(m_done);
    m_done->setChecked(m_completion.done);
}

void ToDoDialog::doneClicked(bool ticked)
{
    m_completion.clickDone(ticked);
    // Ticking sets 100, and the bar's valueChanged then runs barMoved(100), which updates the
    // label; unticking ends at "0%".
    m_bar->setValue(m_completion.percent);
}

void ToDoDialog::descriptionEdited()
{
    const bool any = !m_description->text().isEmpty();
    // Buttons of the other mode were never created, so the null check skips them.
    for (QPushButton* b : {m_insert, m_insertClose, m_modify}) {
        if (b)
            b->setEnabled(any);
    }
}

bool ToDoDialog::noteAreaEnlarged() const
{
    return m_notes->enlarged();
}

void ToDoDialog::toggleNoteArea()
{
    m_notes->toggle();
}

bool ToDoDialog::save()
{
    // An empty description is never saved, whichever path calls save.
    if (m_description->text().isEmpty())
        return false;
    ToDoEntry entry;
    entry.codtod = m_codtod;
    // The first letter is capitalised as described for savedDescription.
    entry.id = savedDescription(m_description->text());
    entry.note = m_note->toPlainText();
    entry.priority = m_priority->value();
    entry.allegato = m_attachment->text();
    entry.ricerca = m_link->text();
    entry.gruppo = m_group->currentText();
    // In New mode done and percento keep their defaults, and insertEntry writes the entry open at
    // 0 in any case.
    if (m_mode == Mode::New) {
        // m_codtod takes the new key so saved reports it; a further Insert replaces it with the
        // next key.
        m_codtod = insertEntryAndGroup(m_deps.database, m_query, entry);
    } else {
        entry.done = m_done->isChecked();
        entry.percento = m_bar->value();
        // When the entry has been deleted meanwhile, a warning is shown and false leaves the
        // dialog open.
        if (!updateEntryAndGroup(m_deps.database, m_query, entry)) {
            m_deps.services.prompter.tell(ToDoGoneMessage, platform::Prompter::Kind::Warning);
            return false;
        }
    }
    // m_savedAny records that at least one write happened, even if the dialog is later closed with
    // Close.
    m_savedAny = true;
    emit saved(m_codtod, entry.gruppo);
    return true;
}

void ToDoDialog::clearForNext()
{
    // The group is not cleared, so a run of inserts keeps the same group; an enlarged note area
    // shrinks back.
    if (noteAreaEnlarged())
        toggleNoteArea();
    m_priority->setValue(DefaultPriority);
    m_description->clear();
    m_note->clear();
    m_attachment->clear();
    m_link->clear();
    m_description->setFocus();
}

void ToDoDialog::insert()
{
    if (save())
        clearForNext();
}

void ToDoDialog::insertAndClose()
{
    if (save())
        accept();
}

void ToDoDialog::modify()
{
    if (save())
        accept();
}

void ToDoDialog::defaultAction()
{
    // In New mode Enter means Insert and close. The enabled checks make Enter do nothing while the
    // description is empty.
    if (m_mode == Mode::New && m_insert->isEnabled())
        insertAndClose();
    else if (m_mode == Mode::Modify && m_modify->isEnabled())
        modify();
}

void ToDoDialog::attachFile()
{
    m_attachmentRow->attachFile();
}

void ToDoDialog::attachFolder()
{
    m_attachmentRow->attachFolder();
}

void ToDoDialog::showHint()
{
    // The mode-specific sentence is passed through calendar::descriptionMessage before being shown
    // as information.
    m_deps.services.prompter.tell(
        calendar::descriptionMessage(
            m_mode == Mode::New
                ? QStringLiteral("This module allows you to add a task in the to-do list.")
                : QStringLiteral(
                      "This module allows you to update the status of a task in the to-do list.")),
        platform::Prompter::Kind::Information);
}

} // namespace todo::ui

/*
 * TaskDialog is the modal, frameless, always-on-top window that creates or modifies a task of one
 * kind. The constructor only stores the kind, mode, texts and section colour; setUp must be called
 * next to build the widgets and either load a stored task or start a new one. The task date lives
 * in the shared dialogState rather than in the dialog. The date chooser and refreshDate both go
 * through that state, and refreshDate keeps the expiry picker at or after the date. Saving
 * validates the description and times, builds a TaskDraft through draft(), writes it with
 * TaskWriter over the one query object, and emits taskSaved after each successful write.
 */
#include "taskdialog.h"

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/ui/attachmentrow.h"
#include "shared/ui/dialogframe.h"
#include "shared/ui/notearea.h"
#include "store/settings.h"
#include "themes/colourtext.h"
#include "timefield.h"
#include "tselectform.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace calendar::ui {

using shared::ui::paintPanel;
using shared::ui::placeBelow;
using shared::ui::scaleDialog;
namespace {

// The size the dialogs are laid out for at a window scale of 100.
constexpr QSize DesignedSize(520, 500);

// Any kind other than Yearly, Monthly or Weekly takes the one-shot colour section.
store::Settings::Section sectionOf(const QString& kind)
{
    if (kind == kind::Yearly)
        return store::Settings::Section::Yearly;
    if (kind == kind::Monthly)
        return store::Settings::Section::Monthly;
    if (kind == kind::Weekly)
        return store::Settings::Section::Weekly;
    return store::Settings::Section::OneShot;
}

} // namespace

TaskDialog::TaskDialog(const QString& kind, DialogMode mode, TaskDialogDeps& deps, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_kind(kind), m_mode(mode), m_texts(taskDialogTexts(kind, mode)), m_deps(deps),
      m_query(deps.database)
{
    setModal(true);
    setWindowTitle(m_texts.windowCaption);
    const auto rgb = themes::parseColourText(deps.settings.sectionColour(sectionOf(kind)));
    // When the stored section colour cannot be parsed, the dialog falls back to grey 0xC0C0C0.
    m_sectionColour = QColor::fromRgb(rgb.value_or(0xC0C0C0));
}

TaskDialog::~TaskDialog() = default;

void TaskDialog::setUp(const StoredTask* stored, bool enlargedNote)
{
    // Built here rather than in the constructor, so that the kind's own
    // options are asked for by a fully made object.
    QWidget* title = buildTitle();
    QWidget* fields = buildFields(); // first: it makes m_note
    // NoteArea wraps m_note and m_noteButton, so it has to come after buildFields.
    m_notes = new shared::ui::NoteArea(fields, m_note, m_noteButton, this);
    QWidget* buttons = buildButtons();
    shared::ui::frameRecordDialog(this, {title, m_notes, fields, buttons}, m_sectionColour,
                                  QColor::fromRgb(m_deps.theme.titleText));
    // Pressing Enter in any of the five watched fields runs defaultAction, the same path as the
    // default button.
    auto* enter = new shared::ui::EnterKeyAction([this] { defaultAction(); }, this);
    for (QWidget* field : {static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_from),
                           static_cast<QWidget*>(m_to), static_cast<QWidget*>(m_search),
                           static_cast<QWidget*>(m_attachment)})
        enter->watch(field);
    // Loading or clearing runs before updateOptions so that enablement reflects the loaded values.
    // Scaling follows once every widget exists, and the note area is enlarged last.
    paintSuspend();
    paintKind();
    if (stored)
        load(*stored);
    else
        startNew();
    updateOptions();
    scaleDialog(this, DesignedSize, m_deps.settings.scalePercent());
    if (enlargedNote)
        toggleNoteArea();
}

void TaskDialog::paintSuspend()
{
    const GridTheme& theme = m_deps.theme;
    const bool strong = theme.style == GridStyle::Coloratissime;
    // Only the Coloratissime style paints the suspend panel in the section colour. Other styles
    // pass an invalid QColor.
    paintPanel(m_suspend, strong ? m_sectionColour : QColor(), QColor::fromRgb(theme.suspended));
}

QDate TaskDialog::shownDate() const
{
    // Without a shownDate callback, the dialog uses the clock's today.
    return m_deps.shownDate ? m_deps.shownDate() : today();
}

QDate TaskDialog::today() const
{
    return m_deps.services.clock.today();
}

QDate TaskDialog::taskDate() const
{
    return m_deps.dialogState.taskDialogDate();
}

void TaskDialog::startNew()
{
    // The date is written first because taskDate() and refreshDate read it back from dialogState.
    m_deps.dialogState.setTaskDialogDate(shownDate(), locale());
    clearFields();
    m_expiry->setDate(taskDate());
    refreshDate();
    startKind();
}

void TaskDialog::clearFields()
{
    m_from->clearTime();
    m_to->clearTime();
    m_description->clear();
    m_note->clear();
    m_search->clear();
    m_attachment->clear();
    m_description->setFocus();
    const QString contact = m_deps.activeContactName ? m_deps.activeContactName() : QString();
    // An active contact's name pre-fills both the description and the search key.
    if (!contact.isEmpty()) {
        m_description->setText(contact);
        m_search->setText(contact);
    }
}

void TaskDialog::load(const StoredTask& stored)
{
    const TaskDraft& d = stored.draft;
    m_codimp = stored.codimp;
    m_storedDate = d.date;
    m_storedDone = stored.done;
    // The shared date is set before the expiry floor so that taskDate() returns the stored task's
    // date.
    m_deps.dialogState.setTaskDialogDate(d.date, locale());
    m_from->setTimeText(reloadedTimeText(locale(), d.from));
    m_to->setTimeText(reloadedTimeText(locale(), d.to));
    m_description->setText(d.description);
    m_note->setPlainText(d.note);
    m_search->setText(d.searchKey);
    m_attachment->setText(d.attachment);
    m_remember->setChecked(d.remindInAdvance);
    m_suspend->setChecked(d.suspended);
    // loadKind runs after the common fields, so a kind can override them. The expiry is set once
    // the kind has loaded.
    loadKind(stored);
    m_expiration->setChecked(d.expires);
    m_expiry->setMinimumDate(taskDate());
    m_expiry->setDate(loadedExpiry(stored.storedExpiry, today(), taskDate()));
    m_done->setText(doneLine(stored.done, locale()));
    refreshDate();
    m_description->setFocus();
}

// The base dialog adds no options, returns the task date to the chooser, and leaves the draft and
// the loaded kind fields untouched.
void TaskDialog::addKindOptions(QGridLayout*, int&) {}

QDate TaskDialog::chooserStart() const
{
    return taskDate();
}

void TaskDialog::fillKind(TaskDraft&) const {}

void TaskDialog::loadKind(const StoredTask&) {}

void TaskDialog::refreshDate()
{
    m_dateLabel->setText(dateText());
    // The picker refuses earlier days from now on, typed or picked, and an
    // expiry already earlier is raised.
    m_expiry->setMinimumDate(taskDate());
    m_expiry->setDate(raisedExpiry(m_expiry->date(), taskDate()));
}

void TaskDialog::updateOptions()
{
    const bool describable = !m_description->text().isEmpty();
    // Some of these buttons may be null, for example when they do not exist in this mode, so only
    // existing ones are toggled. A description is required for saving.
    for (QPushButton* b : {m_insert, m_insertClose, m_modify})
        if (b)
            b->setEnabled(describable);
    m_remember->setText(rememberCaption(m_deps.settings.futureDays()));
    m_remember->setEnabled(m_deps.settings.futureFlag());
    // A ticked expiration stays enabled even when not allowed, so it can still be unticked.
    m_expiration->setEnabled(expirationAllowed() || m_expiration->isChecked());
    m_expiry->setEnabled(m_expiration->isChecked());
    enableKindOptions();
}

bool TaskDialog::timesAccepted()
{
    // Only the first time problem is shown, as a warning, and nothing is saved.
    const auto problem = timeProblem(m_from->timeText(), m_to->timeText(), locale());
    if (problem)
        m_deps.services.prompter.tell(*problem, platform::Prompter::Kind::Warning);
    return !problem;
}

void TaskDialog::capitalizeFields()
{
    m_description->setText(capitalizedFirst(m_description->text()));
    m_search->setText(capitalizedFirst(m_search->text()));
}

TaskDraft TaskDialog::draft()
{
    // A date still being typed counts as it reads; the floor holds either way.
    m_expiry->interpretText();
    TaskDraft d;
    d.description = m_description->text();
    d.note = m_note->toPlainText();
    d.from = m_from->timeText();
    d.to = m_to->timeText();
    d.searchKey = m_search->text();
    d.attachment = m_attachment->text();
    d.remindInAdvance = m_remember->isChecked();
    d.suspended = m_suspend->isChecked();
    d.expires = m_expiration->isChecked();
    d.date = taskDate();
    d.expiry = raisedExpiry(m_expiry->date(), d.date);
    fillKind(d);
    return d;
}

bool TaskDialog::saveNew()
{
    if (m_description->text().isEmpty() || !timesAccepted())
        return false;
    capitalizeFields();
    // The new codimp is kept and passed along with taskSaved.
    m_codimp = TaskWriter(m_query, locale()).insert(m_kind, draft(), shownDate());
    m_savedAny = true;
    emit taskSaved(m_kind, m_codimp);
    return true;
}

void TaskDialog::insert()
{
    if (!saveNew())
        return;
    // After an insert, the enlarged note area shrinks back before the fields are cleared for the
    // next entry.
    if (noteAreaEnlarged())
        toggleNoteArea();
    // The date, the options and the expiry stay for the next task.
    clearFields();
}

void TaskDialog::insertAndClose()
{
    if (saveNew())
        accept();
}

void TaskDialog::modify()
{
    if (m_description->text().isEmpty() || !timesAccepted())
        return;
    capitalizeFields();
    // update returns false when the row has vanished. The dialog then stays open with the user's
    // text intact.
    if (!TaskWriter(m_query, locale())
             .update(m_kind, m_codimp, draft(), m_storedDate, m_storedDone, shownDate())) {
        m_deps.services.prompter.tell(TaskGoneMessage, platform::Prompter::Kind::Warning);
        return;
    }
    m_savedAny = true;
    emit taskSaved(m_kind, m_codimp);
    accept();
}

void TaskDialog::defaultAction()
{
    // Enter acts only when the mode's button is enabled, that is, when the description is not
    // empty. In New mode it inserts and closes.
    if (m_mode == DialogMode::New && m_insertClose->isEnabled())
        insertAndClose();
    else if (m_mode == DialogMode::Modify && m_modify->isEnabled())
        modify();
}

void TaskDialog::print()
{
    m_deps.printer.printImage(grab().toImage(), windowTitle());
}

TSelectForm& TaskDialog::chooser()
{
    // The chooser is created on first use and reused afterwards, so it keeps its widgets between
    // openings.
    if (!m_chooser)
        m_chooser = new TSelectForm(m_deps.dialogState, m_deps.services.prompter, locale(), this);
    return *m_chooser;
}

void TaskDialog::chooseDate()
{
    stepAside();
    TSelectForm& c = chooser();
    c.setTitle(m_texts.chooserTitle);
    c.setColours(m_sectionColour, QColor::fromRgb(m_deps.theme.titleText));
    c.setMode(m_texts.chooserMode);
    c.setStartDate(chooserStart());
    c.setScalePercent(m_deps.settings.scalePercent());
    placeBelow(&c, m_dateLabel);
    // A cancelled chooser leaves the date unchanged. On accept, refreshDate rereads the date from
    // the shared dialogState the chooser was given.
    if (c.exec() != QDialog::Accepted)
        return;
    refreshDate();
    dateChosen();
}

void TaskDialog::showHint()
{
    stepAside();
    m_deps.services.prompter.tell(descriptionMessage(m_texts.kindSentence),
                                  platform::Prompter::Kind::Information);
}

bool TaskDialog::noteAreaEnlarged() const
{
    return m_notes->enlarged();
}

void TaskDialog::toggleNoteArea()
{
    m_notes->toggle();
}

void TaskDialog::attachFile()
{
    m_attachmentRow->attachFile();
}

void TaskDialog::attachFolder()
{
    m_attachmentRow->attachFolder();
}

bool TaskDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Releasing the mouse on the date label opens the chooser. The event is consumed so the label
    // does nothing else with it.
    if (watched == m_dateLabel && event->type() == QEvent::MouseButtonRelease) {
        chooseDate();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace calendar::ui

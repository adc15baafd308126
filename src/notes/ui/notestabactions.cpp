// The Notes tab's commands on notes: new, modify, delete, duplicate, import.
#include "notestab.h"

#include "calendar/deleteconfirmation.h"
#include "notedialog.h"
#include "noteeditor.h"
#include "notelistmodel.h"
#include "notes/notefile.h"
#include "notes/noterecord.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/utf8text.h"
#include "store/query.h"

#include <QFile>
#include <QToolButton>

namespace notes::ui {

using Kind = platform::Prompter::Kind;

void NotesTab::newNote()
{
    if (m_readOnly)
        return;
    confirmPendingNoteSave();
    // In New mode the dialog's save callback discards the editor's pending changes, so they are
    // asked about here first, before the dialog can drop them.
    openDialog(true, false);
}

void NotesTab::modifyNote()
{
    if (m_readOnly || selectedRow() < 0)
        return;
    // No question first: the dialog opens on the editor's text, unsaved edits included.
    openDialog(false, false);
}

void NotesTab::openDialog(bool isNew, bool enlarged)
{
    // Names the note to fill in and, after a Modify save, the row to select again.
    const int remembered = selectedRow();
    NoteDialog::Note note;
    if (!isNew) {
        note.codnot = m_model->codnot(remembered);
        note.title = m_model->title(remembered);
        // What the editor shows now, unsaved edits included.
        note.text = m_editor->storedText();
        note.group = m_model->group(remembered);
    } else if (m_groups) {
        // A new note starts in the group the filter shows.
        note.group = m_groups->text();
    }
    NoteDialogDeps deps{m_db, *m_general, m_settings, m_services, m_printer,
                        [this](const QString& group) {
                            // The dialog opened on the editor's text, edits
                            // included, and has saved it as it stands now.
                            m_editor->discardPendingChanges();
                            refreshNoteList();
                            // Only a save into a group reloads the group list; an ungrouped save
                            // leaves it alone.
                            if (!group.isEmpty() && m_groups)
                                m_groups->reload();
                        }};
    NoteDialog dialog(isNew ? NoteDialog::Mode::New : NoteDialog::Mode::Modify, deps,
                      m_groups ? m_groups->names() : QStringList(), note, window());
    if (enlarged)
        dialog.showEnlarged();
    dialog.exec();
    if (!isNew && dialog.savedOnce())
        selectRow(std::min(remembered, m_model->rowCount() - 1));
    // Emitted after every dialog, saved or not.
    emit sectionChangeRequested();
}

void NotesTab::deleteNote()
{
    const int remembered = selectedRow();
    if (m_readOnly || remembered < 0)
        return;
    // The generator set with setSuffixGenerator() if any, otherwise the calendar's shared one.
    QRandomGenerator& generator = m_generator ? *m_generator
                                              : calendar::deleteConfirmationGenerator();
    const QString question = QStringLiteral(" Stai per eliminare \"") +
                             m_model->title(remembered) +
                             calendar::deleteConfirmationSuffix(generator);
    if (!m_services.prompter.ask(question, Kind::Question))
        return;
    notes::deleteNote(*m_general, m_model->codnot(remembered));
    // The note is gone, and with it whatever edit it had.
    m_editor->discardPendingChanges();
    refreshNoteList();
    // Counted from 1: the same position while it is before the last row,
    // otherwise the one before it.
    const int position = remembered + 1;
    const int rows = m_model->rowCount();
    // Row 2 of 6 deleted: position 3 is below 5 rows, so row 2, the note that followed; row 5 of
    // 6, the last: position 6 is not below 5, so row 4, the new last row.
    selectRow(position < rows ? position - 1 : position - 2);
}

void NotesTab::duplicateNote()
{
    if (m_readOnly || selectedRow() < 0)
        return;
    confirmPendingNoteSave();
    // Read again: a save in the question may have reloaded the list.
    const int remembered = selectedRow();
    if (remembered < 0)
        return;
    // The copy takes the stored title, text and group the list holds, not the editor's text, and
    // the clock's current time.
    notes::insertNote(*m_general,
                      {m_model->title(remembered), m_model->text(remembered),
                       m_model->group(remembered)},
                      m_services.clock.now());
    refreshNoteList();
    selectRow(remembered);
}

void NotesTab::importNote()
{
    if (m_readOnly)
        return;
    confirmPendingNoteSave();
    const QString path =
        m_services.prompter.openFileName(QStringLiteral("Import note"), QString(),
                                         QStringLiteral("Text file (*.txt);;All files (*.*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_services.prompter.tell(QStringLiteral("I can not read \"") + fileNameOnly(path) +
                                     QStringLiteral("\":\r") + file.errorString(),
                                 Kind::Warning);
        return;
    }
    bool cutShort = false;
    const std::optional<QString> text =
        decodeNoteFile(file.readAll(), m_editor->charset(), &cutShort);
    if (!text) {
        m_services.prompter.tell(notTextMessage(), Kind::Warning);
        return;
    }
    // Titled with the file's name without its folder.
    insertImportedNote(*m_general, fileNameOnly(path), *text);
    refreshNoteList();
    // The shortening is reported only after the note is stored and listed.
    if (cutShort)
        m_services.prompter.tell(shared::cutShortMessage(fileNameOnly(path)), Kind::Warning);
}

} // namespace notes::ui

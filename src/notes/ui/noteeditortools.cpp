// The tools of the notes editor that act on its text: undo, find,
// statistics, the date stamp, export and opening a selection.
#include "noteeditor.h"
#include "notefindwindow.h"
#include "notes/notefile.h"
#include "notes/notefind.h"
#include "notes/notestats.h"
#include "notes/openselection.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/prompter.h"
#include "platform/savefilechoice.h"
#include "shared/appstate.h"
#include "shared/ui/dialogframe.h"
#include "store/settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

namespace notes::ui {

using Kind = platform::Prompter::Kind;

// Does nothing in read-only mode, where the text cannot change.
void NoteEditor::toggleUndo()
{
    if (m_readOnly)
        return;
    // One button for both: it undoes the last edit, and pressed again takes
    // that undo back.
    if (m_lastWasUndo && m_editor->document()->isRedoAvailable()) {
        m_editor->redo();
        m_lastWasUndo = false;
    } else {
        m_editor->undo();
        m_lastWasUndo = true;
    }
}

void NoteEditor::showFind()
{
    // One find window is kept and reused. The QPointer becomes null if the window is destroyed,
    // and then the next call creates a new one.
    if (!m_find) {
        m_find = new NoteFindWindow(this);
        connect(m_find, &NoteFindWindow::findNext, this, &NoteEditor::findNextMatch);
        // Placed before it is mapped: left to the window manager it may open
        // at the screen's corner, far from the text it searches.
        shared::ui::placeBelow(m_find, m_findButton);
    }
    const QString selected = m_editor->textCursor().selectedText();
    // Only a non-empty selection within one paragraph (no U+2029 in it) becomes the search text.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_find->setSearched(selected);
    m_find->show();
    // raise and activateWindow bring a window that is already open back to the front.
    m_find->raise();
    m_find->activateWindow();
}

void NoteEditor::findNextMatch(const QString& searched)
{
    const QTextCursor cursor = m_editor->textCursor();
    // Passes the current selection's start and length to findNext. plainText keeps document
    // positions, so the returned offset can be used on the document directly.
    const auto at = findNext(plainText(), searched, cursor.selectionStart(),
                             cursor.selectionEnd() - cursor.selectionStart());
    if (!at) {
        m_services.prompter.tell(notFoundMessage(searched), Kind::Information);
        return;
    }
    QTextCursor match(m_editor->document());
    match.setPosition(int(*at));
    // The anchor stays at the match start and the cursor moves on by the searched length: a match
    // at 10 of "abc" selects 10 to 13.
    match.setPosition(int(*at + searched.size()), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(match);
    m_editor->ensureCursorVisible();
}

void NoteEditor::fastStats()
{
    m_services.prompter.tell(notes::fastStatsMessage(notes::fastStats(plainText())),
                             Kind::Information);
}

void NoteEditor::advancedStats()
{
    const QString text = plainText();
    // Long notes (more blocks than AdvancedStatsQuietLines) ask before computing; declining
    // returns with nothing shown.
    if (m_editor->document()->blockCount() > AdvancedStatsQuietLines &&
        !m_services.prompter.ask(advancedStatsQuestion(), Kind::Question))
        return;
    // Shows the wait cursor only during the computation and restores it before the message
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AdvancedStats stats = notes::advancedStats(text);
    QApplication::restoreOverrideCursor();
    m_services.prompter.tell(advancedStatsMessage(stats), Kind::Information);
}

void NoteEditor::insertDateTime()
{
    if (m_readOnly)
        return;
    const QDateTime now = m_services.clock.now();
    // The date is formatted by the settings' dataShot option, followed by " - " and the time as
    // hh.mm.ss.
    const QString stamp = store::Settings::formatDateTime(now, m_settings.dataShot()) +
                          QStringLiteral(" - ") + now.toString(QStringLiteral("hh.mm.ss"));
    QTextCursor end(m_editor->document());
    end.movePosition(QTextCursor::End);
    // The stamp always goes at the end of the document, whatever the cursor position, on a new
    // line unless the note is empty. The insertion fires textChanged, so textEdited has already
    // enabled Undo and Update when the next lines run.
    end.insertText(m_editor->document()->isEmpty() ? stamp : u'\n' + stamp);
    m_editor->setTextCursor(end);
    m_editor->ensureCursorVisible();
    // The stamp is not one of the edits the undo button takes back.
    m_undo->setEnabled(false);
}

void NoteEditor::exportNote()
{
    // The note's title is proposed as the file name; cancelling returns without writing.
    const std::optional<platform::SaveChoice> file = platform::chooseSaveFile(
        m_services.prompter, {.title = QStringLiteral("Export note"),
                              .proposedPath = m_title,
                              .filters = QStringLiteral("Text file (*.txt);;All files (*.*)")});
    if (!file)
        return;
    const QString& path = file->path;
    // Writes the editor's text with line-feed line ends, not the stored CRLF form.
    const QString error = writeNoteFile(path, plainText());
    if (!error.isEmpty())
        m_services.prompter.tell(QStringLiteral("I can not write \"") + fileNameOnly(path) +
                                     QStringLiteral("\":\r") + error,
                                 Kind::Warning);
}

namespace {

QString selectionOf(const QPlainTextEdit& editor)
{
    // selectedText marks line breaks as U+2029; they become line feeds before the text is judged
    // or opened.
    QString text = editor.textCursor().selectedText();
    return text.replace(QChar::ParagraphSeparator, u'\n');
}

bool pathExists(const QString& path)
{
    // Passed as the existence check to isOpenableSelection and openTarget, so both can tell a real
    // path from other text.
    return QFileInfo::exists(path);
}

} // namespace

void NoteEditor::selectionReleased()
{
    // Open is reset first, so any release that leaves no openable selection disables it again.
    m_open->setEnabled(false);
    m_open->setToolTip(openSelectionHint());
    const QString selection = selectionOf(*m_editor);
    if (!isOpenableSelection(selection, pathExists))
        return;
    m_open->setEnabled(true);
    m_open->setToolTip(selection);
    // With Auto checked, an openable selection is opened as soon as the mouse is released.
    if (m_autoOpen->isChecked())
        openSelection();
}

void NoteEditor::openSelection()
{
    // Reads the selection again when pressed, so it opens what is selected now. Kind None opens
    // nothing.
    const OpenTarget target = openTarget(selectionOf(*m_editor), pathExists);
    switch (target.kind) {
    case OpenTarget::Kind::Url:
        m_services.desktop.openUrl(target.text);
        break;
    case OpenTarget::Kind::Path:
        m_services.desktop.openPath(target.text);
        break;
    case OpenTarget::Kind::None:
        break;
    }
}

void NoteEditor::listSelectionReleased()
{
    // Drops the selection but keeps the cursor position, then disables Open, since nothing is
    // selected.
    QTextCursor cursor = m_editor->textCursor();
    cursor.clearSelection();
    m_editor->setTextCursor(cursor);
    m_open->setEnabled(false);
    m_open->setToolTip(QStringLiteral("Apri e-mail/URL selezionato"));
}

} // namespace notes::ui

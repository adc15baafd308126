/*
 * Builds the notes editor panel: three rows of tool buttons, a bold title bar, an optional format
 * bar and a plain-text editor that shows one note at a time. Settings reach the view through
 * applySettings and applyEditorSettings. The wrap and format buttons do not change the view
 * themselves: they save the option and reload the settings, which calls those same slots. loadNote
 * and clearNote replace the text with m_loading raised. After that, every edit compares the text
 * with m_storedPlain, and Undo and Update are enabled exactly while the two differ;
 * hasPendingChanges reports that enabled state.
 */
#include "noteeditor.h"

#include "formatbar.h"
#include "notefindwindow.h"
#include "noteprint.h"
#include "notes/noterecord.h"
#include "platform/printer.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "store/settings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace notes::ui {
namespace {

// Makes an auto-raised button owned by parent. The object name identifies it to stylesheets and
// lookups, the hint becomes its tooltip and the caption its text.
QToolButton* toolButton(QWidget* parent, const char* name, const char* hint, const char* caption)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QLatin1String(hint));
    button->setText(QLatin1String(caption));
    button->setAutoRaise(true);
    return button;
}

// Watches the editor's mouse releases, after which the open-selection button
// decides whether the selection is something to open.
class ReleaseWatcher final : public QObject
{
public:
    ReleaseWatcher(QObject* parent, std::function<void()> released)
        : QObject(parent), m_released(std::move(released))
    {
    }

protected:
    // Runs the callback on every mouse release without consuming it: the base filter returns
    // false, so the viewport still completes its own selection handling after the callback.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_released();
        return QObject::eventFilter(watched, event);
    }

private:
    // Called once for each release seen by the filter.
    std::function<void()> m_released;
};

} // namespace

// The editor starts disabled and the format bar hidden; clearNote at the end puts title, text and
// buttons into the no-note state.
NoteEditor::NoteEditor(store::Settings& settings, shared::Services& services, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_services(services)
{
    setObjectName(QStringLiteral("Panel_Editor"));
    m_titleBar = new QLabel(this);
    m_titleBar->setObjectName(QStringLiteral("Panel_nomeCompleto"));
    QFont bold = m_titleBar->font();
    bold.setBold(true);
    m_titleBar->setFont(bold);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("Editor"));
    // Tab inserts a tab character into the note instead of moving focus to the next widget.
    m_editor->setTabChangesFocus(false);
    m_editor->setEnabled(false);
    m_format = new FormatBar(settings, services.prompter, m_editor, this);
    m_format->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(buildTools());
    layout->addWidget(m_titleBar);
    layout->addWidget(m_format);
    // Stretch 1 gives the editor all the height the other rows leave.
    layout->addWidget(m_editor, 1);
    buildMenus();

    connect(m_editor, &QPlainTextEdit::textChanged, this, &NoteEditor::textEdited);
    // Mouse events for the text arrive at the viewport, not at the editor widget, so the watcher
    // goes there. It is parented to this panel and is destroyed with it.
    m_editor->viewport()->installEventFilter(
        new ReleaseWatcher(this, [this] { selectionReleased(); }));
    connect(&m_settings, &store::Settings::loaded, this, &NoteEditor::applySettings);
    connect(&m_settings, &store::Settings::editorLoaded, this, &NoteEditor::applyEditorSettings);
    // If the settings were read before this panel existed, their loaded signal has already fired,
    // so the view is applied here once.
    if (m_settings.isRead())
        applySettings();
    clearNote();
}

NoteEditor::~NoteEditor() = default;

QWidget* NoteEditor::buildTools()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Panel_EditorTools"));
    // Rows of a few buttons each: the editor's side is narrow in the
    // window's default size.
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Each call appends a new horizontal row to the vertical layout and returns it for filling.
    const auto newRow = [rows] {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        rows->addLayout(row);
        return row;
    };
    m_showList = toolButton(bar, "SpeedButtonOpen", "Show / hide note's list", "List");
    m_showList->setCheckable(true);
    m_update = toolButton(bar, "SpeedButtonUpdate", "Update file", "Update");
    m_undo = toolButton(bar, "SpeedButtonRestoreNote", "Undo / redo", "Undo");
    m_breakLine = toolButton(bar, "SpeedButton_Breakline", "Break lines ", "Wrap");
    m_breakLine->setCheckable(true);
    m_formatToggle = toolButton(bar, "SpeedButton_Formatbar", "Editor properties ", "Format");
    m_formatToggle->setCheckable(true);
    m_findButton = toolButton(bar, "SpeedButtonFind", "Find ", "Find");
    m_stats = toolButton(bar, "SpeedButtonStat", "Stats ", "Stats");
    m_date = toolButton(bar, "SpeedButtonAggData", "Insert date & time", "Date");
    m_export = toolButton(bar, "SpeedButtonSaveAs", "Export", "Export");
    m_import = toolButton(bar, "SpeedButtonImportText", "Import", "Import");
    m_print = toolButton(bar, "SpeedButtonPrintNote", "Print ", "Print");
    m_charMap = toolButton(bar, "SpeedButton_CharMap", "Char map ", "Chars");
    m_calc = toolButton(bar, "SpeedButton_Calc", "Calculator ", "Calc");
    m_open = toolButton(bar, "SpeedButtonRocket_Note", "Open selected e-mail/URL", "Open");
    m_autoOpen = toolButton(bar, "SpeedButtonStop_Note", "Automatically open selected e-mail/URL",
                            "Auto");
    m_autoOpen->setCheckable(true);
    m_hint = toolButton(bar, "SpeedButtonHelpNote", "Hint", "?");
    // Three rows of 7, 5 and 4 buttons; the stretch added after each row keeps its buttons packed
    // to the left.
    const std::initializer_list<std::initializer_list<QToolButton*>> layout{
        {m_showList, m_update, m_undo, m_findButton, m_stats, m_date, m_hint},
        {m_breakLine, m_formatToggle, m_export, m_import, m_print},
        {m_open, m_autoOpen, m_charMap, m_calc},
    };
    for (const auto& buttons : layout) {
        QHBoxLayout* row = newRow();
        for (QToolButton* b : buttons)
            row->addWidget(b);
        row->addStretch(1);
    }

    // No note is loaded yet, so there is nothing to save, undo or open.
    m_update->setEnabled(false);
    m_undo->setEnabled(false);
    m_open->setEnabled(false);
    // The character map and calculator wait for the desktop's tools, print
    // for a printer: until the window gives them these offer nothing.
    m_print->setEnabled(false);
    m_charMap->setEnabled(false);
    m_calc->setEnabled(false);

    connect(m_update, &QToolButton::clicked, this, &NoteEditor::updateRequested);
    connect(m_import, &QToolButton::clicked, this, &NoteEditor::importRequested);
    connect(m_charMap, &QToolButton::clicked, this, &NoteEditor::characterMapRequested);
    connect(m_calc, &QToolButton::clicked, this, &NoteEditor::calculatorRequested);
    // Forwards the check state, so a checked List button asks the tab to hide the list.
    connect(m_showList, &QToolButton::toggled, this, &NoteEditor::listHidden);
    connect(m_undo, &QToolButton::clicked, this, &NoteEditor::toggleUndo);
    connect(m_findButton, &QToolButton::clicked, this, &NoteEditor::showFind);
    connect(m_date, &QToolButton::clicked, this, &NoteEditor::insertDateTime);
    connect(m_export, &QToolButton::clicked, this, &NoteEditor::exportNote);
    connect(m_print, &QToolButton::clicked, this, &NoteEditor::printNote);
    connect(m_open, &QToolButton::clicked, this, &NoteEditor::openSelection);
    // Saves the wrap option and reloads the settings. The loaded signal then runs applySettings,
    // which sets the wrap mode and re-checks this button from the stored value.
    connect(m_breakLine, &QToolButton::clicked, this, [this](bool down) {
        auto options = m_settings.currentOptions();
        options.breakLine = down;
        m_settings.saveOptions(options);
        m_settings.load();
    });
    // Same round trip as wrap: the format bar appears or hides in applySettings, not here.
    connect(m_formatToggle, &QToolButton::clicked, this, [this](bool down) {
        auto options = m_settings.currentOptions();
        options.formatBar = down;
        m_settings.saveOptions(options);
        m_settings.load();
    });
    connect(m_hint, &QToolButton::clicked, this, [this] {
        m_services.prompter.tell(
            QStringLiteral("Notes is text function in Corvandine that can be used on its own or as "
                           "an attachment to other files on your computer."),
            platform::Prompter::Kind::Information);
    });
    return bar;
}

void NoteEditor::buildMenus()
{
    // The stats menu opens under the Stats button, at its bottom-left corner (local point 0,
    // height mapped to the screen).
    m_statsMenu = new QMenu(this);
    m_statsMenu->setObjectName(QStringLiteral("PopupMenu_Stats"));
    m_statsMenu->addAction(QStringLiteral("Fast stats"), this, &NoteEditor::fastStats);
    m_statsMenu->addAction(QStringLiteral("Advanced stats"), this, &NoteEditor::advancedStats);
    connect(m_stats, &QToolButton::clicked, this, [this] {
        m_statsMenu->popup(m_stats->mapToGlobal(QPoint(0, m_stats->height())));
    });
}

void NoteEditor::applySettings()
{
    // The check states are set from the stored settings, so they match even when the options were
    // changed somewhere else.
    m_breakLine->setChecked(m_settings.breakLine());
    m_editor->setLineWrapMode(m_settings.breakLine() ? QPlainTextEdit::WidgetWidth
                                                     : QPlainTextEdit::NoWrap);
    // With wrapping on, lines never exceed the width, so the horizontal scroll bar is switched
    // off.
    m_editor->setHorizontalScrollBarPolicy(m_settings.breakLine() ? Qt::ScrollBarAlwaysOff
                                                                  : Qt::ScrollBarAsNeeded);
    m_formatToggle->setChecked(m_settings.formatBar());
    // The format bar shows only when the setting asks for it and the editor is writable.
    m_format->setVisible(m_settings.formatBar() && !m_readOnly);
    // The hint button is hidden when the settings turn tips off.
    m_hint->setVisible(!m_settings.hideTips());
    applyEditorSettings();
}

void NoteEditor::applyEditorSettings()
{
    m_format->showStored();
}

int NoteEditor::charset() const
{
    // The format bar owns the font, so it answers for the character set.
    return m_format->charset();
}

// ---- The note in the editor ------------------------------------------------------

void NoteEditor::loadNote(qint64 codnot, const QString& title, const QString& stored)
{
    // m_codnot is the key that updateNote writes back to.
    m_codnot = codnot;
    m_title = title;
    m_titleBar->setText(titleBarText(title));
    m_editor->setEnabled(true);
    // m_storedPlain keeps the text exactly as given to the editor; textEdited compares against it.
    m_storedPlain = editorText(stored);
    // setPlainText emits textChanged; with m_loading raised, textEdited ignores that emission, so
    // a freshly loaded note has nothing pending.
    m_loading = true;
    m_editor->setPlainText(m_storedPlain);
    m_loading = false;
    // Resets the undo/redo toggle, so the next press of Undo undoes rather than redoes.
    m_lastWasUndo = false;
    m_undo->setEnabled(false);
    m_update->setEnabled(false);
}

void NoteEditor::clearNote()
{
    // A key of 0 marks no note; the tab's updateNote ignores keys of 0 or less.
    m_codnot = 0;
    m_title.clear();
    m_titleBar->clear();
    m_storedPlain.clear();
    m_loading = true;
    m_editor->clear();
    m_loading = false;
    m_editor->setEnabled(false);
    m_undo->setEnabled(false);
    m_update->setEnabled(false);
}

bool NoteEditor::hasPendingChanges() const
{
    // The Update button's enabled state is the only record of pending changes; textEdited sets it
    // and discardPendingChanges clears it.
    return m_update->isEnabled();
}

NoteEditor::EditedNote NoteEditor::editedNote() const
{
    // The text is in stored form (CRLF), ready for writing.
    return {m_codnot, m_title, storedText()};
}

void NoteEditor::discardPendingChanges()
{
    // Only Update goes off: the edited text stays in the editor until the next loadNote or
    // clearNote replaces it.
    m_update->setEnabled(false);
}

QString NoteEditor::plainText() const
{
    // The document's own text keeps what toPlainText() would change (no-break
    // spaces); only its paragraph marks become line feeds.
    QString text = m_editor->document()->toRawText();
    // Each paragraph mark becomes one line feed, so positions in this string match document
    // positions. For example, "a", U+2029, "b" becomes "a\nb".
    return text.replace(QChar::ParagraphSeparator, u'\n');
}

QString NoteEditor::storedText() const
{
    return notes::storedText(plainText());
}

// The buttons that change text are hidden, not disabled, while read-only.
void NoteEditor::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_editor->setReadOnly(readOnly);
    for (QToolButton* b : {m_update, m_undo, m_import, m_date, m_formatToggle})
        b->setVisible(!readOnly);
    m_format->setVisible(m_settings.formatBar() && !readOnly);
    // Entering read-only drops any pending change without asking; from here it could no longer be
    // saved.
    if (readOnly)
        discardPendingChanges();
}

// Runs on every text change, undo and redo included, and compares the whole text with the
// baseline. With baseline "abc", typing "d" enables Undo and Update; deleting the "d" disables
// both again.
void NoteEditor::textEdited()
{
    if (m_loading || m_readOnly)
        return;
    const bool differs = plainText() != m_storedPlain;
    m_undo->setEnabled(differs);
    m_update->setEnabled(differs);
}

void NoteEditor::setDesktopToolsAvailable(bool characterMap, bool calculator)
{
    m_charMap->setEnabled(characterMap);
    // A missing tool keeps its button disabled, and the tooltip says why.
    m_charMap->setToolTip(characterMap
                              ? QStringLiteral("Char map ")
                              : QStringLiteral("No character map was found on this computer."));
    m_calc->setEnabled(calculator);
    m_calc->setToolTip(calculator ? QStringLiteral("Calculator ")
                                  : QStringLiteral("No calculator was found on this computer."));
}

void NoteEditor::setToolsEnabled(bool any)
{
    // Kept so that setPrinter can combine it with the printer.
    m_toolsEnabled = any;
    for (QToolButton* b : {m_findButton, m_export, m_date, m_stats})
        b->setEnabled(any);
    // Print needs both the list's rows and a printer; this line and setPrinter each check both,
    // whichever call comes last.
    m_print->setEnabled(any && m_printer);
}

void NoteEditor::setPrinter(platform::Printer* printer)
{
    m_printer = printer;
    m_print->setEnabled(m_toolsEnabled && m_printer);
}

void NoteEditor::printNote()
{
    if (!m_printer)
        return;
    // Prints the editor's plain text in the editor's font. A note with no title gets the job name
    // "Note".
    const QString text = m_editor->toPlainText();
    const QFont font = m_editor->font();
    // The callback captures locals by reference, so it is valid only while this call runs.
    m_printer->printDocument(
        m_title.isEmpty() ? QStringLiteral("Note") : m_title, notePageLayout(),
        [&text, &font](QPagedPaintDevice& device) { return paintNoteText(text, font, device); });
}

} // namespace notes::ui

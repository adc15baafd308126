/*
 * Drives the notes tab's editor through NotesTabFixture. Each test seeds the fixture's archive
 * with addRaw, builds the tab with make(), then works its buttons, menus and dialogs. It checks
 * the editor, the stored settings, and what the fixture's prompter, printer and desktop recorded.
 * The prompter takes every question, file choice and colour choice, so answers, paths and colours
 * are queued on it before the click that asks for them; shownTexts lists the messages in the order
 * they appeared. Three local helpers fire a menu entry by its text, select a range as a mouse
 * would, and read a column of the CRset63 settings table.
 */
#include "notestabfixture.h"
#include "platform/testing/recordingprinter.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>

using namespace notes::ui;

// Returns the text of the Panel_nomeCompleto label, where the tab shows the current note's title.
QString NotesTabFixture::titleBar() const
{
    return child<QLabel>("Panel_nomeCompleto")->text();
}

namespace {

// Triggers the first action whose text matches exactly, case included; if none matches, the test
// fails with the missing text as its message.
void trigger(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    QFAIL(qPrintable(text));
}

void select(QPlainTextEdit* editor, int from, int to)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton);
}

// Opens a query over the whole CRset63 table and returns the named column of the row it stands on
// as a string; used to check that toggles and editor setup reached the database.
QString settingsColumn(store::Database& db, const char* column)
{
    store::Query q(db);
    q.setSql({QStringLiteral("SELECT * FROM CRset63")});
    q.open();
    return q.fieldByName(QLatin1String(column)).asString();
}

} // namespace

class TestNoteEditor final : public QObject
{
    Q_OBJECT
private slots:
    // "Print " is there once a printer is, and prints the note under its
    // title, as the text stands in the editor.
    void printTheNote()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Shopping"), QStringLiteral("Milk\r\nBread\r\n"),
                         QString());
        f.make();
        // Without a printer the print button stays disabled; attaching one through setPrinter
        // enables it without rebuilding the tab.
        QVERIFY(!f.button("SpeedButtonPrintNote")->isEnabled());
        platform::RecordingPrinter printer;
        f.tab->setPrinter(&printer);
        QVERIFY(f.button("SpeedButtonPrintNote")->isEnabled());
        f.button("SpeedButtonPrintNote")->click();
        // One job, named after the note's title, is sent straight to the printer rather than
        // previewed, and the two short lines fit on one page.
        QCOMPARE(printer.jobs.size(), 1);
        QCOMPARE(printer.jobs.first().documentName, QStringLiteral("Shopping"));
        QVERIFY(!printer.jobs.first().preview);
        QCOMPARE(printer.jobs.first().pages, 1);
    }

    // The find window starts at the cursor, so a match at the very first
    // character is found; then the next one; then it says so, and never
    // wraps around.
    void findFromTheStart()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("N"), QStringLiteral("Abc abc\r\n"), QString());
        f.make();
        // The cursor starts at position 0, so the first search must find the match that begins
        // exactly there.
        f.editor()->moveCursor(QTextCursor::Start);
        f.button("SpeedButtonFind")->click();
        auto* window = f.tab->findChild<QWidget*>(QStringLiteral("FindDialog_Note"));
        QVERIFY(window && window->isVisible());
        QVERIFY(window->isWindow());
        QVERIFY(!window->isModal());
        auto* text = window->findChild<QLineEdit*>(QStringLiteral("Edit_FindText"));
        auto* next = window->findChild<QPushButton*>(QStringLiteral("Button_FindNext"));
        // "aBC" differs in case from both "Abc" and "abc", so matches at 0 and 4 show that the
        // search ignores case.
        QTest::keyClicks(text, QStringLiteral("aBC"));
        next->click();
        QCOMPARE(f.editor()->textCursor().selectionStart(), 0);
        QCOMPARE(f.editor()->textCursor().selectedText(), QStringLiteral("Abc"));
        next->click();
        QCOMPARE(f.editor()->textCursor().selectionStart(), 4);
        // Successful finds show nothing; a message comes only when no match follows the last one.
        QVERIFY(f.prompter.shown.isEmpty());
        next->click();
        QCOMPARE(f.prompter.shownTexts(),
                 QStringList{QStringLiteral("I ended up finding \"aBC\"")});
        QCOMPARE(f.editor()->textCursor().selectionStart(), 4);
    }

    void stats()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("N"), QStringLiteral("ab\r\nc"), QString());
        f.make();
        // The stats menu is found by object name and its entries are fired directly, without
        // opening it from its button.
        auto* menu = f.tab->findChild<QMenu*>(QStringLiteral("PopupMenu_Stats"));
        trigger(menu, QStringLiteral("Fast stats"));
        trigger(menu, QStringLiteral("Advanced stats"));
        // Each trigger shows one message, in firing order, and the two reports count the same
        // two-line text differently: 7 characters in the fast one, 3 in the advanced one, which
        // also counts words.
        QCOMPARE(f.prompter.shownTexts(),
                 (QStringList{QStringLiteral("Lines: 2\r\nCharacters (including spaces): 7"),
                              QStringLiteral("== Statistics of the document ==\r\n\r\nRighe: 2"
                                             "\r\n\r\nCaratteri (spazi inclusi): 3\r\n\r\n"
                                             "Parole: 2\n")}));
    }

    void advancedStatsAsksForLongTexts()
    {
        NotesTabFixture f;
        // 301 lines are enough for advanced stats to ask before running; no answer is queued, and
        // the one shown text is that question, so no report follows it.
        f.archive.addRaw(QStringLiteral("N"), QStringLiteral("w\r\n").repeated(301), QString());
        f.make();
        trigger(f.tab->findChild<QMenu*>(QStringLiteral("PopupMenu_Stats")),
                QStringLiteral("Advanced stats"));
        QCOMPARE(f.prompter.shown.size(), 1); // the question, answered No
        QVERIFY(f.prompter.shown[0].text.startsWith(QStringLiteral("Apply advanced")));
    }

    void insertDateTime()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("N"), QStringLiteral("line"), QString());
        f.make();
        // The stamp goes on a new line after the existing text, with its date formatted by the
        // settings' dataShot format.
        f.button("SpeedButtonAggData")->click();
        // The time part is written out here rather than formatted from the clock, so it has to
        // match what the fixture's clock reports.
        const QString stamp =
            store::Settings::formatDateTime(f.clock.now(), f.settings.dataShot()) +
            QStringLiteral(" - 08.05.03");
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("line\n") + stamp);
        // The insertion counts as an edit to save, yet the undo button stays disabled after it.
        QVERIFY(f.updateEnabled());
        QVERIFY(!f.button("SpeedButtonRestoreNote")->isEnabled());
    }

    void undoRedoToggle()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("N"), QStringLiteral("a"), QString());
        f.make();
        // Two separate edits, "b" at the end and then "z" at the start, give "zab", so the undo
        // button has two texts to move between.
        f.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.editor(), QStringLiteral("b"));
        f.editor()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(f.editor(), QStringLiteral("z"));
        QToolButton* undo = f.button("SpeedButtonRestoreNote");
        // Each click swaps between the last two texts, "zab" and "ab", instead of stepping further
        // back.
        undo->click();
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("ab"));
        undo->click();
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("zab"));
        undo->click();
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("ab"));
        // Back at the stored text there is nothing left to save or undo.
        undo->click();
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("zab"));
        // The editor's own undo stack still holds both typed edits, so two undos return to the
        // loaded "a".
        f.editor()->undo();
        f.editor()->undo();
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("a"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!f.updateEnabled());
    }

    void exportFile()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Letter"), QStringLiteral("caf\u00e9\r\nend"), QString());
        f.make();
        // The chosen path has no extension; the export adds ".txt", and that file is opened below.
        const QString path = f.archive.folder.filePath(QStringLiteral("letter"));
        f.prompter.files.enqueue(path);
        f.button("SpeedButtonSaveAs")->click();
        QFile written(path + QStringLiteral(".txt"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // é is written as two UTF-8 bytes, and a CRLF is added after the last line, which had no
        // break.
        QCOMPARE(written.readAll(), QByteArray("caf\xc3\xa9\r\nend\r\n"));
        written.close();

        // An existing file is replaced only on "Yes".
        f.editor()->setPlainText(QStringLiteral("other"));
        // Choosing the file just written raises the overwrite question, which names only the file.
        // No answer is queued, and the unchanged contents below show the file was kept.
        f.prompter.files.enqueue(path + QStringLiteral(".txt"));
        f.button("SpeedButtonSaveAs")->click();
        QCOMPARE(f.prompter.shownTexts(), QStringList{QStringLiteral("Overwrite \"letter.txt\"?")});
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("caf\xc3\xa9\r\nend\r\n"));
    }

    void importFiles_data()
    {
        // Each row writes its bytes to memo.txt and imports it; the expected note is the stored
        // text, with CRLF breaks.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("note"); // empty: refused
        QTest::newRow("UTF-8") << QByteArray("\xc3\xa8 s\xc3\xac\n") << "\u00e8 s\u00ec\r\n";
        // The Windows-1252 row gives the same note as the UTF-8 row, and its trailing end-of-file
        // byte is dropped.
        QTest::newRow("Windows-1252") << QByteArray("\xe8 s\xec\r\n\x1a") << "\u00e8 s\u00ec\r\n";
        // A zero byte gets the file refused, marked here by an empty expected note.
        QTest::newRow("zero byte") << QByteArray("a\0b", 3) << "";
    }
    void importFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, note);
        NotesTabFixture f;
        f.make();
        const QString path = f.archive.folder.filePath(QStringLiteral("memo.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The import's file choice takes this queued path.
        f.prompter.files.enqueue(path);
        f.button("SpeedButtonImportText")->click();
        if (note.isEmpty()) {
            QCOMPARE(f.prompter.shownTexts(),
                     QStringList{QStringLiteral(
                         "Spiacente, posso importare soltanto i file di tipo ascii!")});
            // A refused file adds no note and shows only the refusal message.
            QVERIFY(f.titles().isEmpty());
        } else {
            // The imported note takes the file name, extension included, as its title, and is
            // listed at once.
            QCOMPARE(f.titles(), QStringList{QStringLiteral("memo.txt")});
            QCOMPARE(f.stored(QStringLiteral("memo.txt")), note);
            QCOMPARE(f.listed(), QStringList{QStringLiteral("memo.txt")});
        }
    }

    // A UTF-8 file whose copy broke off inside its last letter keeps its
    // accents; the broken letter is replaced and the user is told.
    void importCutFileStaysUtf8()
    {
        NotesTabFixture f;
        f.make();
        const QString path = f.archive.folder.filePath(QStringLiteral("cut.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xc3\x89lodie \xc3\xa8\nZo\xc3");
        file.close();
        f.prompter.files.enqueue(path);
        f.button("SpeedButtonImportText")->click();
        // The letter cut off after "Zo" becomes U+FFFD, the accents before it are kept, and the
        // last line gets a CRLF.
        QCOMPARE(f.stored(QStringLiteral("cut.txt")), "\u00c9lodie \u00e8\r\nZo\ufffd\r\n");
        // Exactly one message is shown, and it must mention that the file was cut short.
        QCOMPARE(f.prompter.shownTexts().size(), 1);
        QVERIFY2(f.prompter.shownTexts().front().contains("cut short"),
                 qPrintable(f.prompter.shownTexts().front()));
    }

    void breakLinesAndFormatBarAreStored()
    {
        NotesTabFixture f;
        f.make();
        QToolButton* wrap = f.button("SpeedButton_Breakline");
        QVERIFY(wrap->isChecked());
        // Turning wrapping off is stored as "N" at once, without the setup save button, and the
        // editor stops wrapping.
        wrap->click();
        QCOMPARE(settingsColumn(f.archive.db, "breakline"), QStringLiteral("N"));
        QCOMPARE(f.editor()->lineWrapMode(), QPlainTextEdit::NoWrap);

        auto* bar = f.child<QWidget>("Panel_Format");
        QVERIFY(!bar->isVisible());
        // Showing the format bar likewise stores "Y" at once.
        f.button("SpeedButton_Formatbar")->click();
        QCOMPARE(settingsColumn(f.archive.db, "formatbar"), QStringLiteral("Y"));
        QVERIFY(bar->isVisible());

        QToolButton* save = f.button("SpeedButton_Aggiorna_Editor_Setup");
        // The setup save button starts disabled and is checked as enabled only after the size,
        // colour and charset changes below.
        QVERIFY(!save->isEnabled());
        f.child<QSpinBox>("SpinEdit_Size")->setValue(14);
        QCOMPARE(f.editor()->font().pointSize(), 14);
        // The colour dialog's answer is queued before the click that opens it.
        f.prompter.colours.enqueue(0x112233);
        f.button("Panel_Editor_Color")->click();
        QCOMPARE(f.editor()->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));
        auto* charsets = f.tab->findChild<QMenu*>(QStringLiteral("PopupMenu_CharSet"));
        trigger(charsets, QStringLiteral("Cyrillic"));
        QVERIFY(save->isEnabled());
        save->click();
        QVERIFY(!save->isEnabled());
        QCOMPARE(settingsColumn(f.archive.db, "fontsize"), QStringLiteral("14"));
        // Cyrillic is stored as charset 204, and the colour 0x112233 as "$00332211", its
        // components in reverse order after "$00".
        QCOMPARE(settingsColumn(f.archive.db, "charset"), QStringLiteral("204"));
        QCOMPARE(settingsColumn(f.archive.db, "backcolor"), QStringLiteral("$00332211"));
        QCOMPARE(f.tab->editor()->charset(), 204);
    }

    void hideAndShowListKeepsWidth()
    {
        NotesTabFixture f;
        f.make();
        auto* splitter = f.child<QSplitter>("Splitter_Note");
        // setSizes does not emit splitterMoved, so the signal is emitted by hand, letting the tab
        // record the list width as if it had been dragged.
        splitter->setSizes({260, 600});
        emit splitter->splitterMoved(260, 1);
        // The width is read back instead of assuming 260, because the splitter may adjust the
        // sizes it was given.
        const int width = splitter->sizes()[0];
        QToolButton* toggle = f.button("SpeedButtonOpen");
        // Checking the toggle collapses the list to width 0; unchecking it restores the remembered
        // width.
        toggle->click();
        QVERIFY(toggle->isChecked());
        QCOMPARE(splitter->sizes()[0], 0);
        toggle->click();
        QCOMPARE(splitter->sizes()[0], width);
    }

    void openSelection()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("N"), QStringLiteral("see www.example.com or Del"),
                         QString());
        f.make();
        QToolButton* open = f.button("SpeedButtonRocket_Note");
        QVERIFY(!open->isEnabled());
        select(f.editor(), 4, 19);
        QVERIFY(open->isEnabled());
        QCOMPARE(open->toolTip(), QStringLiteral("www.example.com"));
        open->click();
        QCOMPARE(f.desktop.opened, QStringList{QStringLiteral("http://www.example.com")});

        // Characters 23 to 26 are "Del", which is neither an address nor an e-mail, so the button
        // is disabled and its tooltip returns to the generic text.
        select(f.editor(), 23, 26);
        QVERIFY(!open->isEnabled());
        QCOMPARE(open->toolTip(), QStringLiteral("Open selected e-mail/URL"));

        // With the automatic toggle down, an openable selection opens at once.
        f.button("SpeedButtonStop_Note")->click();
        select(f.editor(), 4, 19);
        QCOMPARE(f.desktop.opened.size(), 2);
        QVERIFY(!f.button("SpeedButton_CharMap")->isEnabled());
        QVERIFY(!f.button("SpeedButton_Calc")->isEnabled());
    }
};

// QTEST_MAIN creates a full QApplication, which these widget tests need.
QTEST_MAIN(TestNoteEditor)
#include "tst_noteeditor.moc"

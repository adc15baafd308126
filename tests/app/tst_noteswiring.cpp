/*
 * Checks the Notes tab of the main window as a user meets it, through a MainWindowRig built fresh
 * for each test: SQL preset into the archive, the form created and shown, then keys, clicks and
 * menu actions. Questions are answered by queueing replies on the rig's prompter before the action
 * that asks, and every message shown is read back from it afterwards. The archive is checked by
 * querying the window's own connection; otherProgram opens a second SQLite connection to the same
 * file to rename tables, delete rows or add triggers behind the window's back. cleanup detaches
 * the prompter from the application before the rig that owns it is destroyed.
 */
#include "app/application.h"
#include "calendar/ui/sidecalendar/sidepanel.h"
#include "mainwindowrig.h"
#include "notes/ui/notedialog.h"
#include "notes/ui/notestab.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>

using app::TMainForm;
using Kind = platform::Prompter::Kind;

namespace {

app::Application& application()
{
    // The cast holds because main creates an app::Application before any test runs.
    return *static_cast<app::Application*>(QCoreApplication::instance());
}

// The check sits in an immediately called lambda because QVERIFY2 returns from the function it is
// in, and this one returns T*; a missing child records a failure and null is still returned.
template <typename T> T* named(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    [&] { QVERIFY2(found, name); }();
    return found;
}

// Picks a name from the dropped-down list with the mouse, as the user does.
void choose(QComboBox* combo, const QString& name)
{
    // Exact, case-sensitive match: "work" does not find "Work", and a name not listed fails with
    // that name as the message.
    const int row = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(row >= 0, qPrintable(name));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The popup opens asynchronously, so the test waits until the view is shown before measuring
    // its items.
    QTRY_VERIFY(view->isVisible());
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on it
    // even in a long list.
    view->scrollTo(index);
    const QRect item = view->visualRect(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(item.left() + 4, item.center().y()));
    // A click on an item closes the popup; waiting for that makes sure the choice went through
    // before the caller checks its effects.
    QTRY_VERIFY(!view->isVisible());
}

} // namespace

// The points of the window's life that would drop an edited note: the exit,
// "Refresh all", a change of archive and the group field each settle it
// first; a save that finds no note, or that the engine refuses, keeps it.
// Engine errors reach the event loop's error report, as in the program.
class TestNotesWiring final : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowRig> m_rig;

    // A window with the notes `sql` adds, shown on the Notes tab. Engine
    // errors nobody catches are told through the rig's prompter.
    TMainForm& notesWindow(const QStringList& sql)
    {
        // Each call replaces any earlier rig, destroying its window and archive.
        m_rig = std::make_unique<MainWindowRig>();
        // Set before the window is made, so any engine error nobody catches reaches the rig's
        // prompter, where the tests count and read it.
        application().setPrompter(&m_rig->prompter);
        // The settings row is updated ahead of the test's own statements, so those can override
        // it.
        m_rig->preset(
            QStringList{QStringLiteral("UPDATE CRset63 SET minimized = \"N\", timecheck = \"N\"")} +
            sql);
        TMainForm& w = m_rig->make();
        // The test expects formCreate to return a false or empty value; the lambdas are needed
        // because this function returns a reference.
        [&] { QVERIFY(!w.formCreate({})); }();
        [&] { QTRY_VERIFY(w.isVisible()); }();
        w.pageControl()->setCurrentIndex(TMainForm::Notes);
        return w;
    }
    // Looked up on every call rather than kept, so it always finds the editor of the current
    // window.
    QPlainTextEdit* editor(TMainForm& w) { return named<QPlainTextEdit>(w.notesTab(), "Editor"); }
    void typeAtEnd(TMainForm& w, const QString& text)
    {
        // Focus and a cursor at the end make the typed text append: "day one\n" plus "day two"
        // reads "day one\nday two".
        editor(w)->setFocus();
        editor(w)->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor(w), text);
    }
    // Runs `sql` through a connection of its own, as another program would.
    void otherProgram(const char* sql)
    {
        sqlite3* raw = nullptr;
        // The archive file under the rig's folder, opened by path so the window's connection is
        // not involved.
        const QByteArray path = m_rig->dir.filePath(QStringLiteral("myarcs/coarc.abs")).toUtf8();
        QCOMPARE(sqlite3_open(path.constData(), &raw), SQLITE_OK);
        const int result = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
        // The connection is closed before the result is checked, because a failing QCOMPARE
        // returns at once and would leave it open.
        sqlite3_close(raw);
        QCOMPARE(result, SQLITE_OK);
    }
    // One column's text for each row of `sql`, in the order the query gives them; the column is
    // "id" unless another is named.
    QStringList rows(const QString& sql, const QString& column = QStringLiteral("id"))
    {
        store::Query q(m_rig->db);
        q.setSql({sql});
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fieldByName(column).asString();
        return out;
    }

    // Like notesWindow, but it installs no prompter and leaves the start tab shown; typing into
    // the editor is still enough to leave an unsaved change.
    TMainForm& windowWithEditedNote()
    {
        m_rig = std::make_unique<MainWindowRig>();
        m_rig->preset({QStringLiteral("UPDATE CRset63 SET minimized = \"N\", timecheck = \"N\""),
                       QStringLiteral("INSERT INTO CRnot80 (id,note,gruppo) values "
                                      "(\"Diary\", \"day one\r\n\", \"\")")});
        TMainForm& w = m_rig->make();
        [&] { QVERIFY(!w.formCreate({})); }();
        [&] { QTRY_VERIFY(w.isVisible()); }();
        auto* editor = w.notesTab()->findChild<QPlainTextEdit*>(QStringLiteral("Editor"));
        [&] { QVERIFY(editor && editor->isEnabled()); }();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, QStringLiteral("day two"));
        [&] { QVERIFY(w.notesTab()->hasPendingChanges()); }();
        return w;
    }

    // Only the first row's note is read, which suffices because these tests store a single note.
    QString stored()
    {
        store::Query q(m_rig->db);
        q.setSql({QStringLiteral("SELECT * FROM CRnot80")});
        q.open();
        return q.fieldByName(QStringLiteral("note")).asString();
    }

private slots:
    void cleanup()
    {
        // The application forgets the prompter first, since resetting the rig destroys the
        // prompter it points to.
        application().setPrompter(nullptr);
        m_rig.reset();
    }

    void answers_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("yes");
        // Six rows: each of the three occasions answered Yes and answered No.
        for (const char* when : {"exit", "refresh all", "archive change"}) {
            QTest::newRow(qPrintable(QLatin1String(when) + QStringLiteral(", Yes")))
                << QString::fromLatin1(when) << true;
            QTest::newRow(qPrintable(QLatin1String(when) + QStringLiteral(", No")))
                << QString::fromLatin1(when) << false;
        }
    }
    void answers()
    {
        QFETCH(QString, when);
        QFETCH(bool, yes);
        TMainForm& w = windowWithEditedNote();
        // Starting away from Notes lets the exit case show that the window brings the Notes tab
        // forward before asking.
        w.pageControl()->setCurrentIndex(TMainForm::Today);
        QSignalSpy quit(&w, &TMainForm::quitRequested);
        // The reply is queued before the action, which asks synchronously.
        m_rig->prompter.answers.enqueue(yes);
        // The question for "Refresh all" and an archive change; the exit replaces it with its own
        // wording below.
        QString question = QStringLiteral("Not so fast! Update the file \"Diary\"?");
        if (when == QLatin1String("exit")) {
            w.speedButtonEXITClick();
            question = QStringLiteral("Update the file: \"Diary\" before saying hello?");
            QCOMPARE(w.pageControl()->currentIndex(), int(TMainForm::Notes));
            // The exit goes ahead after either answer, so quitRequested fires once in both rows.
            QCOMPARE(quit.size(), 1);
        } else if (when == QLatin1String("refresh all")) {
            w.speedButtonAggiornaTuttoClick();
        } else {
            auto* change = w.findChild<QPushButton*>(QStringLiteral("SpeedButton_unico"));
            QVERIFY(change);
            change->click();
            // No folder is queued on the prompter, so the change ends without quitting.
            QCOMPARE(quit.size(), 0); // no folder chosen
        }
        QCOMPARE(m_rig->prompter.shownTexts().value(0), question);
        // The stored text keeps "\r\n" line ends: Yes appends the typing to "day one\r\n", No
        // leaves the row as it was.
        QCOMPARE(stored(),
                 yes ? QStringLiteral("day one\r\nday two") : QStringLiteral("day one\r\n"));
        // Only "Refresh all" reloads the editor, so only there is the edit gone after a No as well
        // as after a Yes.
        if (when == QLatin1String("refresh all"))
            QVERIFY(!w.notesTab()->hasPendingChanges());
    }

    void noQuestionWithoutEdit()
    {
        m_rig = std::make_unique<MainWindowRig>();
        // No note is typed into, so neither the refresh nor the exit has anything to ask about.
        TMainForm& w = m_rig->shown(QStringLiteral("minimized = \"N\", timecheck = \"N\""));
        QSignalSpy quit(&w, &TMainForm::quitRequested);
        w.speedButtonAggiornaTuttoClick();
        w.speedButtonEXITClick();
        QVERIFY(m_rig->prompter.shown.isEmpty());
        QCOMPARE(quit.size(), 1);
    }

    // The side panel counts the notes as the tab lists them.
    void counterShowsTheNotes()
    {
        TMainForm& w = windowWithEditedNote();
        auto* counter = w.sidePanel()->findChild<QLabel*>(QStringLiteral("Label_Conteggio_Note"));
        QVERIFY(counter);
        QCOMPARE(counter->text(), QStringLiteral("Note: 1"));
        // The edited note is still pending, so the duplication asks first; No is queued, and the
        // count still goes from 1 to 2.
        m_rig->prompter.answers.enqueue(false);
        w.notesTab()->duplicateNote();
        QCOMPARE(counter->text(), QStringLiteral("Note: 2"));
    }

    // The format bar shows the stored appearance at start: nothing to save.
    void formatBarStartsSaved()
    {
        m_rig = std::make_unique<MainWindowRig>();
        // formatbar "Y" shows the format bar, whose Save button must start disabled because
        // nothing differs from what is stored.
        TMainForm& w = m_rig->shown(QStringLiteral("minimized = \"N\", formatbar = \"Y\""));
        w.pageControl()->setCurrentIndex(TMainForm::Notes);
        auto* save = w.notesTab()->findChild<QToolButton*>(
            QStringLiteral("SpeedButton_Aggiorna_Editor_Setup"));
        QVERIFY(save);
        QVERIFY(save->isVisible());
        QVERIFY(!save->isEnabled());
    }

    // A list statement the engine refuses is told; the list is left empty and
    // usable, and once the archive answers again the keys move from note to
    // note, each loading its text.
    void refusedReloadLeavesTheListUsable()
    {
        TMainForm& w = notesWindow(
            {"INSERT INTO CRnot80 (id,note,gruppo) values (\"Alpha\", \"first\r\n\", \"\")",
             "INSERT INTO CRnot80 (id,note,gruppo) values (\"Beta\", \"second\r\n\", \"\")"});
        auto* grid = named<QTableView>(w.notesTab(), "DBGrid_Note");
        auto* search = named<QLineEdit>(w.notesTab(), "Edit_Filtrafile");
        // With the table renamed away, the next list statement the window runs fails in the
        // engine.
        otherProgram("ALTER TABLE CRnot80 RENAME TO Away");
        // Typing in the search field reloads the list, which is the statement that now fails.
        QTest::keyClicks(search, "a");
        QCOMPARE(m_rig->prompter.shown.size(), 1);
        QVERIFY2(m_rig->prompter.shown.at(0).text.startsWith("EDatabaseError: "),
                 qPrintable(m_rig->prompter.shown.at(0).text));
        // After the failure the list has no rows, and the editor and the delete button are
        // disabled rather than left on a vanished note.
        QCOMPARE(grid->model()->rowCount(), 0);
        QVERIFY(!editor(w)->isEnabled());
        QVERIFY(!named<QToolButton>(w.notesTab(), "SpeedButtonDelnote")->isEnabled());

        // The table is given back its name; clearing the search reloads the list, which this time
        // succeeds.
        otherProgram("ALTER TABLE Away RENAME TO CRnot80");
        QTest::mouseClick(named<QToolButton>(w.notesTab(), "SpeedButtonClearRicercaNote"),
                          Qt::LeftButton);
        QCOMPARE(grid->model()->rowCount(), 2);
        // The first row is loaded on reload; stored "\r\n" shows in the editor as "\n".
        QCOMPARE(editor(w)->toPlainText(), "first\n");
        grid->setFocus();
        // Down moves the selection to row 1, which loads Beta's text and puts " Beta", with its
        // leading space, in the title panel.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(w.notesTab()->selectedRow(), 1);
        QCOMPARE(editor(w)->toPlainText(), "second\n");
        QCOMPARE(named<QLabel>(w.notesTab(), "Panel_nomeCompleto")->text(), " Beta");
        // Still one message: the recovery and the key moves raised no further error.
        QCOMPARE(m_rig->prompter.shown.size(), 1);
    }

    // Choosing the group the field already shows changes no text, yet the
    // list and the editor reload: the edit is settled first.
    void repickingTheShownGroupSettlesTheEdit_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void repickingTheShownGroupSettlesTheEdit()
    {
        QFETCH(bool, yes);
        // A group "Work" in section "N" is also the remembered group, so the group field starts on
        // it and the note is listed.
        TMainForm& w = notesWindow(
            {"INSERT INTO CRcat80 (id,sezione) values (\"Work\", \"N\")",
             "UPDATE CRset63 SET mem_group_note = \"Work\"",
             "INSERT INTO CRnot80 (id,note,gruppo) values (\"Diary\", \"day one\r\n\", \"Work\")"});
        auto* group = named<QComboBox>(w.notesTab(), "ComboBox_Note_Group");
        QCOMPARE(group->currentText(), "Work");
        typeAtEnd(w, "day two");
        m_rig->prompter.answers.enqueue(yes);
        // Chosen through the popup, as a user would, since setting the text it already shows would
        // not change the field.
        choose(group, "Work");
        QCOMPARE(m_rig->prompter.shownTexts(),
                 QStringList{"Not so fast! Update the file \"Diary\"?"});
        // The archive holds "\r\n" line ends while the editor shows "\n"; either answer leaves
        // nothing pending because the list and editor reload.
        QCOMPARE(rows("SELECT * FROM CRnot80", "note"),
                 QStringList{yes ? QString("day one\r\nday two") : QString("day one\r\n")});
        QVERIFY(!w.notesTab()->hasPendingChanges());
        QCOMPARE(editor(w)->toPlainText(),
                 yes ? QString("day one\nday two") : QString("day one\n"));
    }

    // "Update file" on a note another program deleted meanwhile writes no
    // row: the user is told and may keep the text as a new note, in the
    // group it had.
    void updateOfANoteDeletedElsewhere_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept as a new note") << true;
        QTest::newRow("let go") << false;
    }
    void updateOfANoteDeletedElsewhere()
    {
        QFETCH(bool, keep);
        // Diary belongs to group Home; it is row 0 and loaded in the editor when the typing
        // starts.
        TMainForm& w = notesWindow(
            {"INSERT INTO CRnot80 (id,note,gruppo) values (\"Diary\", \"day one\r\n\", \"Home\")",
             "INSERT INTO CRnot80 (id,note,gruppo) values (\"Recipes\", \"flour\r\n\", \"\")"});
        QCOMPARE(w.notesTab()->selectedRow(), 0);
        typeAtEnd(w, "day two");
        // The row disappears behind the window, so the save that follows finds no note to update.
        otherProgram("DELETE FROM CRnot80 WHERE id = 'Diary'");
        m_rig->prompter.answers.enqueue(keep);
        QTest::mouseClick(named<QToolButton>(w.notesTab(), "SpeedButtonUpdate"), Qt::LeftButton);

        QCOMPARE(m_rig->prompter.shown.size(), 1);
        // The two sentences are joined by a bare "\r", and the message is a warning that asks.
        QCOMPARE(m_rig->prompter.shown.at(0).text,
                 "The note \"Diary\" no longer exists: another program using the same archive "
                 "has deleted it.\rKeep the text as a new note?");
        QCOMPARE(m_rig->prompter.shown.at(0).kind, Kind::WarningQuestion);
        // The pending edit is cleared whichever way the user answers.
        QVERIFY(!w.notesTab()->hasPendingChanges());
        auto* titleBar = named<QLabel>(w.notesTab(), "Panel_nomeCompleto");
        if (keep) {
            // Kept text is inserted as a new row, so by codnot it follows Recipes; it keeps
            // Diary's name, its group Home and the typed text.
            QCOMPARE(rows("SELECT * FROM CRnot80 ORDER BY codnot"),
                     (QStringList{"Recipes", "Diary"}));
            QCOMPARE(rows("SELECT * FROM CRnot80 WHERE id = \"Diary\"", "note"),
                     QStringList{"day one\r\nday two"});
            QCOMPARE(rows("SELECT * FROM CRnot80 WHERE id = \"Diary\"", "gruppo"),
                     QStringList{"Home"});
            QCOMPARE(titleBar->text(), " Diary");
            QCOMPARE(editor(w)->toPlainText(), "day one\nday two");
        } else {
            // Let go, only Recipes remains, and the window moves to it and loads its text.
            QCOMPARE(rows("SELECT * FROM CRnot80"), QStringList{"Recipes"});
            QCOMPARE(titleBar->text(), " Recipes");
            QCOMPARE(editor(w)->toPlainText(), "flour\n");
        }
    }

    // A note and its group are one save: when the group cannot be written the
    // note is not written either, the dialog stays open with what was typed,
    // and the same press, once the archive takes groups again, saves once.
    void refusedGroupSavesNoNote_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Insert") << "BitBtnInsert";
        QTest::newRow("Insert and close") << "BitBtnInsertClose";
        QTest::newRow("Modify") << "BitBtnModify";
    }
    void refusedGroupSavesNoNote()
    {
        QFETCH(QString, button);
        // Modify edits Diary itself, so after the save it is renamed and no second note appears.
        const bool modify = button == "BitBtnModify";
        TMainForm& w = notesWindow(
            {"INSERT INTO CRnot80 (id,note,gruppo) values (\"Diary\", \"day one\r\n\", \"\")"});
        // The trigger aborts every insert into CRcat80 with "no groups"; the new group "Garden"
        // needs such an insert, so the save of note and group is refused.
        otherProgram("CREATE TRIGGER refuse BEFORE INSERT ON CRcat80 "
                     "BEGIN SELECT RAISE(ABORT, 'no groups'); END");
        bool stayedOpen = false;
        bool typedKept = false;
        QStringList afterRefusal;
        // The click that opens the dialog runs a modal loop, and this zero timer fires inside it;
        // a failed QVERIFY here only leaves the lambda, so results go out through the captured
        // flags.
        QTimer::singleShot(0, this, [&] {
            // Whatever fails below, the dialog does not stay open.
            const auto close = qScopeGuard([] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            auto* d = qobject_cast<notes::ui::NoteDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto* title = named<QLineEdit>(d, "Edit_nomefile");
            title->setText("Garden plan");
            named<QComboBox>(d, "ComboBox_Note_Group")->setEditText("Garden");
            auto* save = named<QPushButton>(d, qPrintable(button));
            QTest::mouseClick(save, Qt::LeftButton);
            // Read straight after the refused press: the dialog must still be open, the typed
            // title kept, and the notes table untouched.
            stayedOpen = d->isVisible();
            typedKept = title->text() == "Garden plan";
            afterRefusal = rows("SELECT * FROM CRnot80 ORDER BY codnot");
            // With the trigger gone, the same button is pressed again and this time must save.
            otherProgram("DROP TRIGGER refuse");
            QTest::mouseClick(save, Qt::LeftButton);
        });
        // Modify opens the dialog on the selected note; the other rows open it on a new one.
        const char* open = modify ? "SpeedButtonmodNote" : "SpeedButton_NuovaNota";
        QTest::mouseClick(named<QToolButton>(w.notesTab(), open), Qt::LeftButton);
        QVERIFY(stayedOpen);
        QVERIFY(typedKept);
        // One message only: the refusal, reported as a constraint error with the trigger's text.
        QCOMPARE(m_rig->prompter.shown.size(), 1);
        QCOMPARE(m_rig->prompter.shown.at(0).text, "EConstraintError: no groups");
        QCOMPARE(afterRefusal, QStringList{"Diary"});
        // After the second press: Modify leaves only "Garden plan", the inserts add it after
        // Diary; one row each shows it was saved once.
        QCOMPARE(rows("SELECT * FROM CRnot80 ORDER BY codnot"),
                 modify ? QStringList{"Garden plan"} : (QStringList{"Diary", "Garden plan"}));
        // Exactly one "Garden" group row in section "N", written together with the note.
        QCOMPARE(rows("SELECT * FROM CRcat80 WHERE sezione = \"N\" AND id = \"Garden\""),
                 QStringList{"Garden"});
    }

    // Opening the character-set menu changes nothing. Another set is named on
    // its button with what it does, enables "Save", and reads the next
    // imported file that is not UTF-8.
    void charsetChoiceIsShownAndUsed()
    {
        TMainForm& w = notesWindow({"UPDATE CRset63 SET formatbar = \"Y\""});
        auto* save = named<QToolButton>(w.notesTab(), "SpeedButton_Aggiorna_Editor_Setup");
        auto* charset = named<QToolButton>(w.notesTab(), "Panel_CharSet");
        auto* menu = named<QMenu>(w.notesTab(), "PopupMenu_CharSet");
        // The charset starts as "ANSI" with nothing to save.
        QCOMPARE(charset->text(), "ANSI");
        QVERIFY(!save->isEnabled());
        // Opening the menu and leaving it with Escape must not enable Save.
        QTest::mouseClick(charset, Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(!save->isEnabled());
        // Triggers every action whose text equals `name`, without opening the menu; a name not
        // present does nothing.
        const auto choose = [menu](const QString& name) {
            for (QAction* action : menu->actions()) {
                if (action->text() == name)
                    action->trigger();
            }
        };
        // Choosing the charset already shown is no change, so Save stays disabled.
        choose("ANSI");
        QVERIFY(!save->isEnabled());
        // A different set enables Save and renames the button, whose tooltip says how imported
        // files will be read.
        choose("Greek");
        QVERIFY(save->isEnabled());
        QCOMPARE(charset->text(), "Greek");
        QCOMPARE(charset->toolTip(), "Charset: Greek. Imported files that are not UTF-8 are "
                                     "read with code page 1253.");

        const QString path = m_rig->dir.filePath("greek.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bytes that are not valid UTF-8, with a "\r\n" ending, so the import must fall back to
        // the chosen code page.
        file.write("\xe1\xe2\xe3 abc\r\n");
        file.close();
        // The queued path answers the import's file question.
        m_rig->prompter.files.enqueue(path);
        QTest::mouseClick(named<QToolButton>(w.notesTab(), "SpeedButtonImportText"),
                          Qt::LeftButton);
        // The file becomes a note whose text is decoded with the Greek code page, the "\r\n" kept.
        QCOMPARE(rows("SELECT * FROM CRnot80", "note"),
                 QStringList{QStringLiteral("\u03b1\u03b2\u03b3 abc\r\n")});
        // Saving writes the choice to the settings row's charset column and disables Save again.
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(!save->isEnabled());
        QCOMPARE(rows("SELECT * FROM CRset63", "charset"), QStringList{"161"});
    }

    // The engine refusing the editor's save is told, and the edit stays in
    // the editor, waiting, until a save goes through.
    void refusedSaveKeepsTheEdit_data()
    {
        // Two routes to the same save: the Update button, or Yes to the question the search asks
        // before reloading.
        QTest::addColumn<bool>("search");
        QTest::newRow("Update file") << false;
        QTest::newRow("Yes before a search") << true;
    }
    void refusedSaveKeepsTheEdit()
    {
        QFETCH(bool, search);
        TMainForm& w = notesWindow(
            {"INSERT INTO CRnot80 (id,note,gruppo) values (\"Diary\", \"day one\r\n\", \"\")"});
        typeAtEnd(w, "day two");
        store::Query refuse(m_rig->db);
        // query_only on the window's own connection makes every write fail while reads go on
        // working.
        refuse.setSql({"PRAGMA query_only = 1"});
        refuse.execSql();
        auto* update = named<QToolButton>(w.notesTab(), "SpeedButtonUpdate");
        if (search) {
            // The search asks about the edit first; Yes makes it attempt the save that fails.
            m_rig->prompter.answers.enqueue(true);
            QTest::keyClicks(named<QLineEdit>(w.notesTab(), "Edit_Filtrafile"), "d");
        } else {
            QTest::mouseClick(update, Qt::LeftButton);
        }
        // The last message is read because in the search row the question comes before the error.
        QVERIFY(!m_rig->prompter.shown.isEmpty());
        QVERIFY2(m_rig->prompter.shown.last().text.startsWith("EDatabaseError: "),
                 qPrintable(m_rig->prompter.shown.last().text));
        QCOMPARE(m_rig->prompter.shown.last().kind, Kind::Warning);
        QVERIFY(w.notesTab()->hasPendingChanges());
        QVERIFY(update->isEnabled());
        QCOMPARE(editor(w)->toPlainText(), "day one\nday two");
        // The archive still holds the old text, while the editor keeps the typing and stays
        // pending.
        QCOMPARE(rows("SELECT * FROM CRnot80", "note"), QStringList{"day one\r\n"});

        // Writes allowed again, the same button now saves, and the pending state clears.
        refuse.setSql({"PRAGMA query_only = 0"});
        refuse.execSql();
        QTest::mouseClick(update, Qt::LeftButton);
        QCOMPARE(rows("SELECT * FROM CRnot80", "note"), QStringList{"day one\r\nday two"});
        QVERIFY(!w.notesTab()->hasPendingChanges());
        QCOMPARE(editor(w)->toPlainText(), "day one\nday two");
    }
};

int main(int argc, char* argv[])
{
    // The application exists for the whole run, which application() relies on; qExec is called
    // directly so it is this application type.
    app::Application app(argc, argv);
    TestNotesWiring test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_noteswiring.moc"

/*
 * Exercises NotesTab as a whole through NotesTabFixture: addRaw seeds notes, make() builds the
 * tab, and the prompter records each message and answers questions from its queue. Tests cover the
 * question asked before leaving an edited note, searching and group filtering, ordering, deleting
 * and duplicating, and the title bar and colours drawn for the current note. An edit is judged by
 * comparing the editor text with the stored note, which keeps CRLF breaks while the editor holds
 * line feeds.
 */
#include "notestabfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

using namespace notes::ui;

// Returns the text of the Panel_nomeCompleto label, which shows the current note's title in
// titleBarText's form, e.g. " Crlf".
QString NotesTabFixture::titleBar() const
{
    return child<QLabel>("Panel_nomeCompleto")->text();
}
class TestNotesTab final : public QObject
{
    Q_OBJECT
private slots:
    // Notes come from the archive with CRLF; the editor holds line feeds.
    // A note just loaded is not an edit, and typing back what was there
    // leaves nothing to save.
    void loadedNoteIsNotAnEdit()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Crlf"), QStringLiteral("one\r\ntwo\r\n"), QString());
        f.make();
        QCOMPARE(f.editor()->toPlainText(), QStringLiteral("one\ntwo\n"));
        QVERIFY(!f.updateEnabled());
        QVERIFY(!f.button("SpeedButtonRestoreNote")->isEnabled());
        // A title short enough to show whole gets one leading space.
        QCOMPARE(f.titleBar(), QStringLiteral(" Crlf"));

        f.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.editor(), QStringLiteral("x"));
        QVERIFY(f.updateEnabled());
        QVERIFY(f.button("SpeedButtonRestoreNote")->isEnabled());
        // Deleting the typed "x" restores the loaded text and turns the update button off again,
        // so an edit is judged by content, not by keys pressed.
        QTest::keyClick(f.editor(), Qt::Key_Backspace);
        QVERIFY(!f.updateEnabled());

        // Saving writes CRLF back, and the saved note is again unchanged.
        QTest::keyClicks(f.editor(), QStringLiteral("three"));
        f.button("SpeedButtonUpdate")->click();
        // The note is stored with "three" and no final CRLF, since the editor text had no break
        // after it.
        QCOMPARE(f.stored(QStringLiteral("Crlf")), QStringLiteral("one\r\ntwo\r\nthree"));
        QVERIFY(!f.updateEnabled());
        // Saving with the button asks nothing.
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // Every way of leaving an edited note asks first; "Yes" saves the edit
    // into the note it was made in, "No" lets it go. A keyboard move used to
    // reload the editor without asking.
    void pendingEditOnMove_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        // Seven ways, each with Yes and No, make fourteen rows.
        for (const char* how : {"key", "click", "search", "order", "group", "new", "duplicate"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, Yes").arg(QLatin1String(how))))
                << QString::fromLatin1(how) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, No").arg(QLatin1String(how))))
                << QString::fromLatin1(how) << false;
        }
    }
    void pendingEditOnMove()
    {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Alpha"), QStringLiteral("first\r\n"), QString());
        f.archive.addRaw(QStringLiteral("Beta"), QStringLiteral("second\r\n"), QString());
        NotesTab& tab = f.make();
        QCOMPARE(tab.selectedRow(), 0);
        f.editor()->setFocus();
        f.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.editor(), QStringLiteral("added"));
        QVERIFY(f.updateEnabled());
        // The answer is queued before the move, since the question comes as soon as the move
        // starts.
        f.prompter.answers.enqueue(yes);

        if (how == QLatin1String("key")) {
            f.grid()->setFocus(Qt::ActiveWindowFocusReason);
            // The grid needs focus for Down to reach it and move from row 0 to row 1.
            QTest::keyClick(f.grid(), Qt::Key_Down);
        } else if (how == QLatin1String("click")) {
            const QRect row = f.grid()->visualRect(f.grid()->model()->index(1, 0));
            QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, row.center());
        } else if (how == QLatin1String("search")) {
            // "e" occurs in "Beta" and "second" but in neither "Alpha" nor "first", so the filter
            // would drop the edited note from the list.
            QTest::keyClicks(f.child<QLineEdit>("Edit_Filtrafile"), QStringLiteral("e"));
        } else if (how == QLatin1String("order")) {
            f.button("SpeedButtonOrderNote")->click();
            // Closes the order menu so no popup is left open.
            f.tab->findChild<QMenu*>(QStringLiteral("PopupMenu_OrderNote"))->close();
        } else if (how == QLatin1String("new")) {
            // The question comes before the dialog, which is closed unused.
            QTimer::singleShot(0, [] {
                if (QWidget* dialog = QApplication::activeModalWidget())
                    dialog->close();
            });
            f.button("SpeedButton_NuovaNota")->click();
        } else if (how == QLatin1String("duplicate")) {
            f.button("SpeedButtonDupliNote")->click();
        } else {
            // Typing the group name changes the filter once per keystroke, yet the question
            // appears only once, since the first keystroke settles the edit.
            QTest::keyClicks(f.child<QComboBox>("ComboBox_Note_Group")->lineEdit(),
                             QStringLiteral("[ VUOTO ]"));
        }

        QCOMPARE(f.prompter.shownTexts(),
                 QStringList{QStringLiteral("Not so fast! Update the file \"Alpha\"?")});
        // Yes appends the typed text to Alpha, not to the note being moved to; no row ever writes
        // Beta.
        QCOMPARE(f.stored(QStringLiteral("Alpha")),
                 yes ? QStringLiteral("first\r\nadded") : QStringLiteral("first\r\n"));
        QCOMPARE(f.stored(QStringLiteral("Beta")), QStringLiteral("second\r\n"));
        // Only a key or click move is sure to select Beta; the other ways are checked just for the
        // question and what was stored.
        if (how == QLatin1String("key") || how == QLatin1String("click")) {
            QCOMPARE(tab.selectedRow(), 1);
            QCOMPARE(f.editor()->toPlainText(), QStringLiteral("second\n"));
            QCOMPARE(f.titleBar(), QStringLiteral(" Beta"));
        }
        // Whatever the answer, nothing is left to save afterwards.
        QVERIFY(!f.updateEnabled());
    }

    void searchAndGroupFilter()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Say \"hi\""), QStringLiteral("a"), QStringLiteral(""));
        f.archive.addRaw(QStringLiteral("Plain"), QStringLiteral("b"), QStringLiteral("Work"));
        f.archive.addRaw(QStringLiteral("Nothing"), QStringLiteral("c"), QVariant());
        f.make();
        auto* search = f.child<QLineEdit>("Edit_Filtrafile");
        // The quotes are typed into the search and matched literally.
        QTest::keyClicks(search, QStringLiteral("\"hi\""));
        QCOMPARE(f.listed(), QStringList{QStringLiteral("Say \"hi\"")});
        QVERIFY(f.button("SpeedButtonClearRicercaNote")->isEnabled());
        f.button("SpeedButtonClearRicercaNote")->click();
        QCOMPARE(f.listed().size(), 3);
        QVERIFY(!f.button("SpeedButtonClearRicercaNote")->isEnabled());
        // The count label shows the total followed by three spaces when no filter is on.
        QCOMPARE(f.child<QLabel>("Panel_totnote")->text(), QStringLiteral("3   "));

        QTest::keyClicks(f.child<QComboBox>("ComboBox_Note_Group")->lineEdit(),
                         QStringLiteral("[ VUOTO ]"));
        // "[ VUOTO ]" matches both an empty group and a null one, listed in title order.
        QCOMPARE(f.listed(),
                 (QStringList{QStringLiteral("Nothing"), QStringLiteral("Say \"hi\"")}));
        // With a filter on, the label shows listed / total.
        QCOMPARE(f.child<QLabel>("Panel_totnote")->text(), QStringLiteral("2 / 3   "));
    }

    void orderMenu()
    {
        NotesTabFixture f;
        for (const char* title : {"Melon", "Zebra", "Apple"})
            f.archive.addRaw(QLatin1String(title), QString(), QString());
        f.make();
        // The default order is by title, ascending.
        QCOMPARE(f.listed(), (QStringList{"Apple", "Melon", "Zebra"}));
        auto* menu = f.tab->findChild<QMenu*>(QStringLiteral("PopupMenu_OrderNote"));
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String("Creation DESC"))
                action->trigger();
        }
        // Creation DESC reverses the order of the addRaw calls, so Melon, Zebra, Apple becomes
        // Apple, Zebra, Melon.
        QCOMPARE(f.listed(), (QStringList{"Apple", "Zebra", "Melon"}));
    }

    void deleteOnlyNoteEmptiesEditor()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Only"), QStringLiteral("text"), QString());
        f.make();
        f.prompter.answers.enqueue(true);
        f.button("SpeedButtonDelnote")->click();
        // The confirmation text begins with a blank.
        QVERIFY(f.prompter.shownTexts().value(0).startsWith(
            QStringLiteral(" Stai per eliminare \"Only\"")));
        QVERIFY(f.titles().isEmpty());
        QVERIFY(!f.editor()->isEnabled());
        QVERIFY(f.editor()->toPlainText().isEmpty());
        // The bar becomes empty, not the single blank that titleBarText returns for an empty
        // title.
        QCOMPARE(f.titleBar(), QString());
        for (const char* name :
             {"SpeedButtonDelnote", "SpeedButtonmodNote", "SpeedButtonDupliNote",
              "SpeedButtonOrderNote", "SpeedButtonFind", "SpeedButtonSaveAs", "SpeedButtonAggData",
              "SpeedButtonStat", "SpeedButtonUpdate", "SpeedButtonRestoreNote"})
            QVERIFY2(!f.button(name)->isEnabled(), name);
    }

    void deleteKeepsPosition()
    {
        NotesTabFixture f;
        for (const char* title : {"A", "B", "C", "D"})
            f.archive.addRaw(QLatin1String(title), QString(), QString());
        NotesTab& tab = f.make();
        // Row 1 is B; once it is deleted, C moves into row 1 and is shown.
        tab.selectRow(1);
        f.prompter.answers.enqueue(true);
        f.button("SpeedButtonDelnote")->click();
        QCOMPARE(f.titleBar(), QStringLiteral(" C"));
        // Row 2 is now D, the last row; after it is deleted, the selection falls back to C, the
        // new last row.
        tab.selectRow(2);
        f.prompter.answers.enqueue(true);
        f.button("SpeedButtonDelnote")->click();
        QCOMPARE(f.listed(), (QStringList{"A", "C"}));
        QCOMPARE(f.titleBar(), QStringLiteral(" C"));
        // Answering No deletes nothing.
        f.prompter.answers.enqueue(false);
        f.button("SpeedButtonDelnote")->click();
        QCOMPARE(f.listed().size(), 2);
    }

    void duplicateCopiesEverything()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Recipe"), QStringLiteral("flour\r\neggs"),
                         QStringLiteral("Home"));
        f.make();
        f.button("SpeedButtonDupliNote")->click();
        // The copy keeps the title unchanged, and its text and group match too.
        QCOMPARE(f.archive.column(QStringLiteral("SELECT * FROM CRnot80")),
                 (QStringList{"Recipe", "Recipe"}));
        QCOMPARE(f.archive.column(QStringLiteral("SELECT * FROM CRnot80"), QStringLiteral("note")),
                 (QStringList{"flour\r\neggs", "flour\r\neggs"}));
        QCOMPARE(
            f.archive.column(QStringLiteral("SELECT * FROM CRnot80"), QStringLiteral("gruppo")),
            (QStringList{"Home", "Home"}));
    }

    void longTitleInTitleBar()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("abcdefghijklmnopqrstuvwxyz123"), QString(), QString());
        f.make();
        // 29 characters, so the title is cut to 25 behind two blanks and followed by "...".
        QCOMPARE(f.titleBar(), QStringLiteral("  abcdefghijklmnopqrstuvwxy..."));
    }

    void sectionColourPaintsTheTabAndTheHeading()
    {
        NotesTabFixture f;
        f.archive.addRaw(QStringLiteral("Shopping"), QStringLiteral("Milk"), QString());
        f.make();
        // In the window the tab is a page on a white pane.
        QWidget pane;
        QPalette white = pane.palette();
        white.setColor(QPalette::Window, Qt::white);
        pane.setPalette(white);
        pane.setAutoFillBackground(true);
        // The tab is put into a white pane so the grab shows the tab's own colour against white.
        f.tab->setParent(&pane);
        // The guard takes the tab back out before the pane, declared earlier, is destroyed;
        // otherwise the pane would delete its children, the fixture's tab among them.
        const auto giveBack = qScopeGuard([&f] { f.tab->setParent(nullptr); });
        f.tab->move(0, 0);
        pane.resize(f.tab->size());
        f.tab->show();
        pane.show();
        // Waits until the pane is on screen, so the grab holds painted pixels.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The default notes colour, $00AEAEAE, on the tab's margin and behind
        // the note's heading, whose text is short enough to leave its right end bare.
        const QColor notes(0xAE, 0xAE, 0xAE);
        const QImage shown = pane.grab().toImage();
        // A pixel one in from the bottom-left corner lies on the tab's margin.
        QCOMPARE(shown.pixelColor(1, shown.height() - 2), notes);
        auto* heading = f.child<QWidget>("Panel_nomeCompleto");
        // Two pixels in from the heading's right end, halfway down, mapped into pane coordinates;
        // the short title leaves this spot free of text.
        const QPoint end = heading->mapTo(&pane, QPoint(heading->width() - 2, heading->height() / 2));
        QCOMPARE(shown.pixelColor(end), notes);
    }
};

QTEST_MAIN(TestNotesTab)
#include "tst_notestab.moc"

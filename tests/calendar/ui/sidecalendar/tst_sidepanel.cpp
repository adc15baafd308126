/*
 * Drives the side calendar panel through its fixture with simulated keys, mouse clicks and signal
 * spies, checking which days are marked, how the kind strip is painted and which signals the panel
 * emits. init builds a fresh fixture for each test with a one-shot task on 20 May 2026, a weekly
 * task from 13 May and a suspended weekly task from 1 May, then shows the panel and waits for the
 * first marking, so every test starts on the fixture's day with its marks in place. Marking
 * finishes through the event loop, so tests that change what is marked wait on the marked signal
 * before reading litDays.
 */
#include "sidepanelfixture.h"
#include "../../../postedevents.h"

#include "shared/sectioncounter.h"
#include "calendar/calendarcells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace calendar;
using calendar::ui::SidePanel;

namespace {

// Builds an opaque colour from a 0xRRGGBB value by forcing the alpha byte to 0xFF, so it compares
// equal to pixels read from a grabbed widget; rgb(0x123456) gives alpha 255, red 0x12, green 0x34,
// blue 0x56.
QColor rgb(unsigned value)
{
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

} // namespace

class TestSidePanel final : public QObject
{
    Q_OBJECT
    std::unique_ptr<SidePanelFixture> f;

private slots:
    // Runs before each test function and before each data row of the data-driven ones, so no test
    // sees marks, selections or list choices left by another.
    void init()
    {
        f = std::make_unique<SidePanelFixture>();
        f->add(kind::OneShot, QDate(2026, 5, 20));
        f->add(kind::Weekly, QDate(2026, 5, 13));       // Wednesdays from the 13th
        f->add(kind::Weekly, QDate(2026, 5, 1), true);  // Fridays, suspended
        f->panel->show();
        // Waits until the window is exposed, so later grabs, clicks and focus changes act on a
        // painted widget.
        QVERIFY(QTest::qWaitForWindowExposed(f->panel.get()));
        QCOMPARE(f->calendar().date(), SidePanelFixture::day());
        // Waits for the marking started for the new tasks, so tests begin with the month fully
        // marked.
        QVERIFY(f->refreshAndWait());
    }
    void cleanup() { f.reset(); }

    // Default marking lights 13, 20 and 27 May, the Wednesdays of the weekly task, one of which
    // also holds the one-shot; the suspended Friday task stays dark.
    void marksTheWeeklyTask() { QCOMPARE(f->litDays(), (QList<int>{13, 20, 27})); }

    // Choosing in one list puts the other back on its first entry; the
    // calendar is marked again at once.
    void exclusionAndHighlight()
    {
        auto* highlight = f->find<QComboBox>("ComboBoxNero");
        auto* exclude = f->find<QComboBox>("ComboBoxEscludiNero");
        QSignalSpy marked(f->panel.get(), &SidePanel::marked);
        highlight->setFocus();
        // From the first entry, one Down step picks the one-shot kind, so only its day, the 20th,
        // stays lit.
        QTest::keyClick(highlight, Qt::Key_Down); // "One Shot"
        QVERIFY(marked.wait(5000));
        QCOMPARE(f->litDays(), QList<int>{20});

        // End picks the weekly kind to exclude; choosing it resets the highlight list to index 0
        // straight away, before the remarking finishes.
        QTest::keyClick(exclude, Qt::Key_End);    // "Weekly"
        QCOMPARE(highlight->currentIndex(), 0);
        QVERIFY(marked.wait(5000));
        QCOMPARE(f->litDays(), QList<int>{20});
        // The 20th stays lit by its one-shot, and its kind code now lacks the weekly letter it
        // carries as "OXXW" when nothing is excluded.
        QCOMPARE(f->calendar().marks().kindCodeOf(QDate(2026, 5, 20)), QStringLiteral("OXXX"));

        // Choosing in the highlight list resets the exclusion list in turn, and all three
        // Wednesdays light again.
        QTest::keyClick(highlight, Qt::Key_End);  // "Weekly"
        QCOMPARE(exclude->currentIndex(), 0);
        QVERIFY(marked.wait(5000));
        QCOMPARE(f->litDays(), (QList<int>{13, 20, 27}));
    }

    void showSuspended()
    {
        auto* box = f->find<QCheckBox>("CheckBox_Visualizza_Sospesi");
        QSignalSpy told(f->panel.get(), &SidePanel::showSuspendedChanged);
        QSignalSpy marked(f->panel.get(), &SidePanel::marked);
        // Clicking the box emits showSuspendedChanged once with true and starts a remarking that
        // adds the suspended Fridays 1, 8, 15, 22 and 29 to the Wednesdays.
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toBool(), true);
        QVERIFY(marked.wait(5000));
        QCOMPARE(f->litDays(), (QList<int>{1, 8, 13, 15, 20, 22, 27, 29}));

        // Following the daily view's box is not echoed back to it.
        f->panel->setShowSuspended(false);
        QVERIFY(marked.wait(5000));
        // Still one emission: setShowSuspended changes the marking without emitting
        // showSuspendedChanged.
        QCOMPARE(told.count(), 1);
        QCOMPARE(f->litDays(), (QList<int>{13, 20, 27}));
    }

    // The marking runs in turns of the event loop: refresh() returns before
    // the month is marked, and the old marks stay until the new are whole.
    void markingDoesNotBlock()
    {
        // A monthly task from 2 January falls on 2 May in the shown month.
        f->add(kind::Monthly, QDate(2026, 1, 2));
        f->panel->refresh();
        // isMarking is true right after refresh, and litDays still reports the previous three days
        // until marked is emitted.
        QVERIFY(f->panel->isMarking());
        QCOMPARE(f->litDays(), (QList<int>{13, 20, 27}));
        QSignalSpy marked(f->panel.get(), &SidePanel::marked);
        QVERIFY(marked.wait(5000));
        QCOMPARE(f->litDays(), (QList<int>{2, 13, 20, 27}));
    }

    // A day with a one-shot and a weekly task shows the first and the fourth
    // segment of its strip; the others keep the lighted colour.
    void kindStripIsPainted()
    {
        const QRect cell = f->calendar().cellRect(QDate(2026, 5, 13));
        // The grab is taken once, so every pixel check below reads the same painted frame.
        const QImage image = f->calendar().grab().toImage();
        const QRect cell20 = f->calendar().cellRect(QDate(2026, 5, 20));
        // middleOf picks the centre of segment k, counted from 0, of a cell's kind strip, away
        // from its outline.
        const auto middleOf = [&](const QRect& c, int k) {
            return kindSegmentRect(c, k).center();
        };
        // 20 May is selected (blue) and carries "OXXW".
        QCOMPARE(image.pixelColor(middleOf(cell20, 0)), rgb(defaultIndicatorColour(QStringLiteral("O"))));
        // Segment 1 holds no kind on the 20th, so it shows the selected day's light colour.
        QCOMPARE(image.pixelColor(middleOf(cell20, 1)), f->calendar().colorLightSelect());
        QCOMPARE(image.pixelColor(middleOf(cell20, 3)), rgb(defaultIndicatorColour(QStringLiteral("W"))));
        // 13 May carries only the weekly task.
        QCOMPARE(image.pixelColor(middleOf(cell, 0)), f->calendar().colorLight());
        QCOMPARE(image.pixelColor(middleOf(cell, 3)), rgb(defaultIndicatorColour(QStringLiteral("W"))));
        // Its outline is black under the built-in theme.
        QCOMPARE(image.pixelColor(kindSegmentRect(cell, 3).topLeft()), QColor(Qt::black));
        // A plain day has no strip.
        const QRect plain = f->calendar().cellRect(QDate(2026, 5, 14));
        // An unmarked day shows the palette's Base colour where a strip would be.
        QCOMPARE(image.pixelColor(middleOf(plain, 0)), f->calendar().palette().color(QPalette::Base));
    }

    // Each row saves a colour for the Yearly section and the light colour expected once the yearly
    // kind is highlighted; in the first row the expected colour has the string's last three bytes
    // in reverse order (C0, B0, A0), and white is shown as yellow.
    void lightColourFollowsTheHighlight_data()
    {
        QTest::addColumn<QString>("yearlyColour");
        QTest::addColumn<QColor>("light");
        QTest::newRow("yearly colour") << "$00A0B0C0" << QColor(0xC0, 0xB0, 0xA0);
        QTest::newRow("white shown as yellow") << "clWhite" << QColor(Qt::yellow);
    }
    void lightColourFollowsTheHighlight()
    {
        QFETCH(QString, yearlyColour);
        QFETCH(QColor, light);
        // Copies every section's current colour so that only the Yearly entry changes when the
        // whole array is saved back.
        std::array<QString, store::Settings::SectionCount> colours;
        for (int i = 0; i < store::Settings::SectionCount; ++i)
            colours[size_t(i)] = f->settings.sectionColour(store::Settings::Section(i));
        colours[size_t(store::Settings::Section::Yearly)] = yearlyColour;
        f->settings.saveSectionColours(colours);
        auto* highlight = f->find<QComboBox>("ComboBoxNero");
        QSignalSpy marked(f->panel.get(), &SidePanel::marked);
        // Two Down steps from the first entry reach the yearly kind; the remarking then applies
        // the saved section colour as colorLight.
        QTest::keyClick(highlight, Qt::Key_Down);
        QTest::keyClick(highlight, Qt::Key_Down); // "Yearly"
        QVERIFY(marked.wait(5000));
        QCOMPARE(f->calendar().colorLight(), light);
    }

    void clickChoosesTheDay()
    {
        QSignalSpy chosen(f->panel.get(), &SidePanel::dayChosen);
        const QDate day(2026, 5, 7);
        // A single left click on a cell selects it and emits dayChosen once with that day.
        QTest::mouseClick(&f->calendar(), Qt::LeftButton, {}, f->calendar().cellRect(day).center());
        QCOMPARE(f->calendar().date(), day);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toDate(), day);
        // The header row and the empty cells before the 1st choose nothing.
        QTest::mouseClick(&f->calendar(), Qt::LeftButton, {}, QPoint(3, 3));
        const QRect first = f->calendar().cellRect(QDate(2026, 5, 1));
        // One cell width left of 1 May's centre lands in the blank cell before the month starts;
        // like the header click at (3, 3), it leaves the date and the count unchanged.
        QTest::mouseClick(&f->calendar(), Qt::LeftButton, {}, first.center() - QPoint(first.width(), 0));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(f->calendar().date(), day);
    }

    // Runs writable and read-only: the double click chooses the day either way, but a one-shot
    // request is emitted only when writable.
    void doubleClickAsksForAOneShotTask_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }
    void doubleClickAsksForAOneShotTask()
    {
        QFETCH(bool, readOnly);
        f->panel->setReadOnly(readOnly);
        QSignalSpy chosen(f->panel.get(), &SidePanel::dayChosen);
        QSignalSpy asked(f->panel.get(), &SidePanel::newOneShotRequested);
        const QDate day(2026, 5, 12);
        const QPoint at = f->calendar().cellRect(day).center();
        QTest::mouseDClick(&f->calendar(), Qt::LeftButton, {}, at);
        // last() takes the final emission without depending on how many dayChosen signals the
        // double-click sequence produced.
        QCOMPARE(chosen.last().first().toDate(), day);
        QCOMPARE(asked.count(), readOnly ? 0 : 1);
        if (!readOnly)
            QCOMPARE(asked.first().first().toDate(), day);
    }

    // A right click selects the day under the mouse before the menu opens,
    // and the menu's entries ask for a task of their kind on that day.
    void rightClickSelectsBeforeTheMenu()
    {
        auto* menu = f->find<QMenu>("PopupMenuCalendar");
        QSignalSpy chosen(f->panel.get(), &SidePanel::dayChosen);
        QSignalSpy asked(f->panel.get(), &SidePanel::newTaskRequested);
        const QDate day(2026, 5, 26);
        const QPoint at = f->calendar().cellRect(day).center();
        // The window system sends the menu request after the press.
        const auto rightClick = [&] {
            QTest::mouseClick(&f->calendar(), Qt::RightButton, {}, at);
            // The menu request is sent by hand at the same point, following the press as the
            // window system would.
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, f->calendar().mapToGlobal(at));
            QApplication::sendEvent(&f->calendar(), &request);
        };
        rightClick();
        QCOMPARE(f->calendar().date(), day);
        QCOMPARE(chosen.count(), 1);
        // The menu is shown through the event loop, so the check polls until it appears.
        QTRY_VERIFY(menu->isVisible());
        // Entry 2 asks for a monthly task; newTaskRequested carries the kind letter 'M' and the
        // right-clicked day.
        menu->actions().at(2)->trigger(); // "Monthly"
        menu->close();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).value<QChar>(), QLatin1Char('M'));
        QCOMPARE(asked.first().at(1).toDate(), day);

        // Read-only, the right click still selects the day, but no menu appears even after the
        // queued events are delivered.
        f->panel->setReadOnly(true);
        rightClick();
        // The click has been taken (it chose its day); what it queued has run.
        QCOMPARE(chosen.count(), 2);
        QVERIFY(testsupport::deliverPostedEvents());
        QVERIFY(!menu->isVisible());
    }

    void arrowKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("day");
        // Left and right move one day from 20 May, up and down one week.
        QTest::newRow("left") << int(Qt::Key_Left) << QDate(2026, 5, 19);
        QTest::newRow("right") << int(Qt::Key_Right) << QDate(2026, 5, 21);
        QTest::newRow("up") << int(Qt::Key_Up) << QDate(2026, 5, 13);
        QTest::newRow("down") << int(Qt::Key_Down) << QDate(2026, 5, 27);
    }
    void arrowKeys()
    {
        QFETCH(int, key);
        QFETCH(QDate, day);
        QSignalSpy chosen(f->panel.get(), &SidePanel::dayChosen);
        f->calendar().setFocus();
        // The press alone moves the selection; dayChosen waits for the release.
        QTest::keyPress(&f->calendar(), Qt::Key(key));
        QCOMPARE(f->calendar().date(), day);
        QCOMPARE(chosen.count(), 0); // the daily view follows when the key is let go
        QTest::keyRelease(&f->calendar(), Qt::Key(key));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toDate(), day);
    }

    // Leaving the month drops its marks at once; the new month's follow.
    void anotherMonthClearsTheMarks()
    {
        QSignalSpy marked(f->panel.get(), &SidePanel::marked);
        f->calendar().setFocus();
        // Two Down steps move 20 May two weeks on, to 3 June, out of the month.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(&f->calendar(), Qt::Key_Down);
        QCOMPARE(f->calendar().date(), QDate(2026, 6, 3));
        // The May marks are dropped as soon as the month changes, before the June marking
        // completes, and the month label follows at once.
        QCOMPARE(f->calendar().marks().lighted.count(), 0);
        QCOMPARE(f->find<QLabel>("Label_Mese_Lato")->text(), QStringLiteral("June 2026"));
        QVERIFY(marked.wait(5000));
        // June's Wednesdays from the weekly task.
        QCOMPARE(f->litDays(), (QList<int>{3, 10, 17, 24}));
    }

    void navigationButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("day");
        // Month buttons land on a month's edge: from 20 May, next month gives 1 June and previous
        // month gives 30 April; the day buttons move one day.
        QTest::newRow("next month") << "SpeedButtonMeseDopo" << QDate(2026, 6, 1);
        QTest::newRow("previous month") << "SpeedButtonMesePrima" << QDate(2026, 4, 30);
        QTest::newRow("next day") << "SpeedButtonGiornoDopo" << QDate(2026, 5, 21);
        QTest::newRow("previous day") << "SpeedButtonGiornoPrima" << QDate(2026, 5, 19);
    }
    void navigationButtons()
    {
        QFETCH(QString, button);
        QFETCH(QDate, day);
        QSignalSpy chosen(f->panel.get(), &SidePanel::dayChosen);
        f->find<QToolButton>(button.toLatin1().constData())->click();
        // Each button selects its day and emits dayChosen once.
        QCOMPARE(f->calendar().date(), day);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toDate(), day);
    }

    void todayButtonReadsTheClock()
    {
        f->panel->setDate(QDate(2025, 11, 3));
        // The panel reads the fixture's clock, not the system date; the clock day differs from the
        // date just set, so the check proves the jump, and 23:59 still counts as 4 July.
        f->clock.set(QDateTime(QDate(2026, 7, 4), QTime(23, 59)));
        f->find<QToolButton>("SpeedButtonOggiLato")->click();
        QCOMPARE(f->calendar().date(), QDate(2026, 7, 4));
    }

    void entries()
    {
        auto* label = f->find<QLabel>("Label_Conteggio_Lista");
        // showSectionCount takes the label's object name in the third field and its text in the
        // fourth; the first two are left empty here.
        f->panel->showSectionCount({QString(), QString(), QStringLiteral("Label_Conteggio_Lista"),
                                    QStringLiteral("To-Do: 7")});
        QCOMPARE(label->text(), QStringLiteral("To-Do: 7"));
        // The task counts come from the section counters as they are.
        const auto counted = shared::updateSectionCounter(*f->archive.general, QLatin1Char('W'), 2);
        f->panel->showSectionCount(*counted);
        QCOMPARE(f->find<QLabel>("Label_Conteggio_Settimanali")->text(), QStringLiteral("Weekly: 2"));

        QSignalSpy clicked(f->panel.get(), &SidePanel::entryClicked);
        f->find<QTabWidget>("PageControlLato")->setCurrentIndex(0);
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseClick(f->find<QLabel>("Label_Conteggio_Deposito"), Qt::LeftButton);
        // Each count label reports its own letter: Label_Conteggio_Lista gives 'L',
        // Label_Conteggio_Deposito gives 'D'.
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.at(0).first().value<QChar>(), QLatin1Char('L'));
        QCOMPARE(clicked.at(1).first().value<QChar>(), QLatin1Char('D'));
    }

    void hint()
    {
        // The hint button shows one informational prompt through the fixture's prompter.
        f->find<QToolButton>("SpeedButtonHintLato")->click();
        QCOMPARE(f->prompter.shownTexts(), QStringList{"These settings are not saved."});
        QCOMPARE(f->prompter.shown.first().kind, platform::Prompter::Kind::Information);
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs every private slot.
QTEST_MAIN(TestSidePanel)
#include "tst_sidepanel.moc"

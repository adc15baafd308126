/*
 * Drives the real main window through a MainWindowRig that init() builds fresh and cleanup()
 * destroys, so every test function, and every data row, starts with a new window and archive. Each
 * test finds widgets by objectName, acts on them with QTest clicks and keys or by emitting their
 * signals, and then checks visibility, focus, stored settings, prompts or signal counts. Modal
 * dialogs are read by a zero-delay timer queued before the click that opens them, because the
 * click does not return until the dialog closes. Archive rows are written directly through the
 * rig's database to stand for changes made outside the window.
 */
#include "app/mainwindow.h"
#include "calendar/dailymodel.h"
#include "calendar/ui/lists/tasklisttab.h"
#include "calendar/ui/sidecalendar/sidepanel.h"
#include "calendar/ui/today/todayview.h"
#include "mainwindowrig.h"
#include "store/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using app::TMainForm;

class TestWindowBehaviour final : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowRig> r;

private slots:
    // Qt Test calls this before each test function and before each of its data rows, so no state
    // carries over between rows.
    void init() { r = std::make_unique<MainWindowRig>(); }
    void cleanup() { r.reset(); }

    // Each row pairs a tab index with the objectName of a widget on that tab that opens a popup: a
    // combo box or a date picker.
    void escapeThatClosesAPopupOnlyClosesIt_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::newRow("drop-down list") << int(TMainForm::Setup) << "ComboBox_FormatoDataShot";
        QTest::newRow("date picker") << int(TMainForm::Today) << "DateTimePickerTODAY";
    }

    void escapeThatClosesAPopupOnlyClosesIt()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        TMainForm& w = r->shown();
        QSignalSpy quit(&w, &TMainForm::quitRequested);
        // The tab is made current first, so the opener is on screen before it takes focus or a
        // click.
        w.pageControl()->setCurrentIndex(tab);
        QWidget* opener = w.findChild<QWidget*>(field);
        QVERIFY(opener);
        opener->setFocus();
        // A combo box opens through showPopup(). Any other opener is clicked 6 pixels inside its
        // right edge at half its height; for a 100x24 field that is the point (94, 12).
        if (auto* combo = qobject_cast<QComboBox*>(opener))
            combo->showPopup();
        else
            QTest::mouseClick(opener, Qt::LeftButton, {},
                              QPoint(opener->width() - 6, opener->height() / 2));
        // The popup appears through the event loop, so this polls rather than checking once.
        QTRY_VERIFY(QApplication::activePopupWidget());
        // A yes is queued for the quit prompt. If this Esc wrongly reached the quit question, the
        // prompt would be recorded and quitRequested emitted, and both checks below would fail.
        r->prompter.answers.enqueue(true);
        // Under X the key goes to the window that has the focus, not to the popup.
        QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
        QCOMPARE(r->prompter.shownTexts(), QStringList());
        QCOMPARE(quit.size(), 0);
        // The popup itself must close as a result of the same Esc.
        QTRY_VERIFY(!QApplication::activePopupWidget());

        // The next Esc, with nothing open, asks again.
        w.activateWindow(); // the offscreen platform leaves the closed popup active
        QTRY_VERIFY(w.isActiveWindow());
        QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
        // The yes queued before the first Esc is used only now, so exactly one quit request
        // follows.
        QCOMPARE(quit.size(), 1);
    }

    // One row per hint button, so a failure names the button that stayed visible.
    void hideHintsHidesEveryHintButton_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* name : {"SpeedButtonHelpShot", "SpeedButtonHelpYear",
                                 "SpeedButtonHelpMonth", "SpeedButtonHelpWeek", "SpeedButton_Help",
                                 "SpeedButtonHint", "SpeedButtonHintDocument"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void hideHintsHidesEveryHintButton()
    {
        QFETCH(QString, button);
        TMainForm& w = r->shown();
        QWidget* hint = w.findChild<QWidget*>(button);
        QVERIFY(hint);
        // isHidden() reads the widget's own hide flag, so the check holds even when the button
        // sits on a tab that is not in front.
        QVERIFY(!hint->isHidden());
        auto* hide = w.findChild<QCheckBox*>(QStringLiteral("CheckBoxHideTips"));
        // The checkbox has to work both ways: the first click hides the button and the second
        // shows it again.
        hide->click();
        QVERIFY(hint->isHidden());
        hide->click();
        QVERIFY(!hint->isHidden());
    }

    // Another program added a task to the shared archive: reading the
    // settings again shows it in the daily view.
    void loadingTheSettingsReloadsTheDailyView()
    {
        TMainForm& w = r->shown();
        // The new window starts with an empty daily view.
        QCOMPARE(w.today()->model().rowCount(), 0);
        store::Query q(r->db);
        // The row goes straight into CRarc66 through the rig's database, behind the window's back,
        // with datefull set to today so that it belongs in the daily view.
        q.setSql({QStringLiteral("INSERT INTO CRarc66 (id, flag, datefull, orario, sospeso, "
                                 "flagscad, flagfatto, fatto) values (\"Dentist\", \"O\", :d, "
                                 "\"10:00\", \"N\", \"N\", \"N\", :never)")});
        q.setDate(QStringLiteral("d"), r->clock.today());
        q.setDate(QStringLiteral("never"), r->clock.today().addDays(-150000));
        q.execSql();
        // Reloading the settings alone must refresh the daily model, which goes from 0 rows to 1.
        w.settings().load();
        QCOMPARE(w.today()->model().rowCount(), 1);
    }

    // Each row maps a side panel counter label to the objectName expected on the active modal
    // widget after the label is clicked.
    void entryLabelOpensTheNewDialogOfItsKind_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("one-shot") << "Label_Conteggio_Giornalieri"
                                  << "AggShotForm";
        QTest::newRow("yearly") << "Label_Conteggio_Annuali"
                                << "AggYearForm";
        QTest::newRow("monthly") << "Label_Conteggio_Mensili"
                                 << "AggMeseForm";
        QTest::newRow("weekly") << "Label_Conteggio_Settimanali"
                                << "AggWeekForm";
        QTest::newRow("repository") << "Label_Conteggio_Deposito"
                                    << "TArcShotForm";
        QTest::newRow("note") << "Label_Conteggio_Note"
                              << "TAggNoteForm";
    }

    void entryLabelOpensTheNewDialogOfItsKind()
    {
        QFETCH(QString, label);
        QFETCH(QString, dialog);
        // showcale = "Y" puts the side calendar panel, which holds the counter labels, on screen.
        TMainForm& w = r->shown(QStringLiteral("minimized = \"N\", showcale = \"Y\""));
        QWidget* entry = w.sidePanel()->findChild<QWidget*>(label);
        QVERIFY(entry);
        QString opened;
        // The click runs the modal dialog's own event loop, and the queued timer fires inside it.
        // The lambda records the dialog's name and closes it so the click can return. Without a
        // dialog it records "nothing", which makes the comparison fail with a readable value.
        QTimer::singleShot(0, this, [&opened] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal ? modal->objectName() : QStringLiteral("nothing");
            if (modal)
                modal->close();
        });
        QTest::mouseClick(entry, Qt::LeftButton);
        // QTRY_COMPARE keeps polling in case the timer fires only after the click has returned.
        QTRY_COMPARE(opened, dialog);
    }

    // Until a theme says otherwise its default-colour flag is on: the
    // repository's "In use" counter wears the built-in one-shot colour with
    // black text, not the user's one-shot colour.
    void repositoryHonoursTheDefaultColourFlag()
    {
        TMainForm& w = r->shown(
            QStringLiteral("minimized = \"N\", showcale = \"Y\""));
        // The user's one-shot colour, chosen on the colour panel (the theme
        // applied at the first showing gives the stored colours).
        r->prompter.colours.enqueue(0x00FF00);
        w.findChild<QAbstractButton*>(QStringLiteral("ShotColorButton"))->click();
        // The chosen colour is stored in the settings by its name.
        QCOMPARE(w.settings().sectionColour(store::Settings::Section::OneShot), "clLime");
        QPalette inUse;
        QTimer::singleShot(0, this, [&inUse] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            // The palette read is that of the label's parent, the container that carries the
            // counter's colours.
            inUse = modal->findChild<QWidget*>(QStringLiteral("Label_giornalieri"))
                        ->parentWidget()
                        ->palette();
            modal->close();
        });
        QTest::mouseClick(
            w.sidePanel()->findChild<QWidget*>(QStringLiteral("Label_Conteggio_Deposito")),
            Qt::LeftButton);
        // The built-in colour, not the lime chosen above, shows that the default-colour flag wins.
        QTRY_COMPARE(inUse.color(QPalette::Window), QColor(0xD2, 0xA6, 0xA6));
        QCOMPARE(inUse.color(QPalette::WindowText), QColor(Qt::black));
    }

    // Every section has its New dialog: no counter is left disabled.
    void entryLabelsAreEnabled()
    {
        TMainForm& w = r->shown();
        // All eight counters are checked, including the list and contacts counters that the dialog
        // test above does not open. QVERIFY2 reports the name of any disabled one.
        for (const char* name :
             {"Label_Conteggio_Giornalieri", "Label_Conteggio_Annuali", "Label_Conteggio_Mensili",
              "Label_Conteggio_Settimanali", "Label_Conteggio_Lista", "Label_Conteggio_Note",
              "Label_Conteggio_Contatti", "Label_Conteggio_Deposito"})
            QVERIFY2(w.sidePanel()->findChild<QWidget*>(QLatin1String(name))->isEnabled(), name);
    }

    void sidePanelToggleIsStoredAndRestored()
    {
        TMainForm& w = r->shown(QStringLiteral("minimized = \"N\", showcale = \"Y\""));
        auto* toggle =
            w.today()->findChild<QToolButton*>(QStringLiteral("SpeedButtonClendarioLato"));
        QVERIFY(toggle->isChecked());
        QVERIFY(w.today()->leftPanel()->isVisible());
        // One click unchecks the toggle, hides the left panel and clears showCalendar in the
        // settings.
        toggle->click();
        QVERIFY(!w.today()->leftPanel()->isVisible());
        QVERIFY(!w.settings().showCalendar());

        // The next start shows the panel as it was left.
        r->window.reset();
        r->state = shared::AppState();
        r->state.programFolder = r->dir.path();
        r->db.close();
        TMainForm& again = r->make();
        // formCreate signals success by returning a value that converts to false.
        QVERIFY(!again.formCreate({}));
        QTRY_VERIFY(again.isVisible());
        auto* restored =
            again.today()->findChild<QToolButton*>(QStringLiteral("SpeedButtonClendarioLato"));
        // The restored toggle and panel follow the stored false, and clicking it again stores
        // true.
        QVERIFY(!restored->isChecked());
        QVERIFY(!again.today()->leftPanel()->isVisible());
        restored->click();
        QVERIFY(again.today()->leftPanel()->isVisible());
        QVERIFY(again.settings().showCalendar());
    }

    // Each row pairs a tab with the objectName of the widget expected to hold focus once that tab
    // is entered.
    void tabChangeFocusesTheSectionsSearch_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::newRow("One Shot") << int(TMainForm::Shot) << "Edit_Find_Shot";
        QTest::newRow("Yearly") << int(TMainForm::Year) << "Edit_Find_Anno";
        QTest::newRow("Monthly") << int(TMainForm::Month) << "Edit_Find_Mese";
        QTest::newRow("Weekly") << int(TMainForm::Week) << "Edit_Find_Week";
        QTest::newRow("Today") << int(TMainForm::Today) << "DBGrid_Today";
        QTest::newRow("Notes") << int(TMainForm::Notes) << "Edit_Filtrafile";
        QTest::newRow("Options") << int(TMainForm::Setup) << "CheckBoxMinimized";
    }

    void tabChangeFocusesTheSectionsSearch()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        TMainForm& w = r->shown();
        // A different tab is shown first, so that the next call really changes the index and sets
        // off the tab's focus handling. For Today the detour is Week; for every other tab it is
        // Today.
        w.pageControl()->setCurrentIndex(tab == TMainForm::Today ? TMainForm::Week
                                                                 : TMainForm::Today);
        w.pageControl()->setCurrentIndex(tab);
        // Focus moves through the event loop, so this waits for a focus widget to exist before its
        // name is compared.
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), field);
    }

    // A list changed tasks while another tab was in front: the daily view
    // is read once, when the Today tab is entered.
    void dailyViewReloadWaitsForTheTodayTab()
    {
        TMainForm& w = r->shown();
        w.pageControl()->setCurrentIndex(TMainForm::Shot);
        store::Query q(r->db);
        q.setSql({QStringLiteral("INSERT INTO CRarc66 (id, flag, datefull, orario, sospeso, "
                                 "flagscad, flagfatto, fatto) values (\"Dentist\", \"O\", :d, "
                                 "\"10:00\", \"N\", \"N\", \"N\", :never)")});
        q.setDate(QStringLiteral("d"), r->clock.today());
        q.setDate(QStringLiteral("never"), r->clock.today().addDays(-150000));
        q.execSql();
        // The spy counts daily view reloads from this point on.
        QSignalSpy refreshed(w.today(), &calendar::ui::TodayView::dailyViewRefreshed);
        // Two change signals while Shot is in front must not reload anything yet, and must merge
        // into one pending reload.
        emit w.taskList(TMainForm::Shot)->tasksChanged();
        emit w.taskList(TMainForm::Shot)->tasksChanged();
        QCOMPARE(refreshed.size(), 0);

        w.pageControl()->setCurrentIndex(TMainForm::Today);
        // Entering Today reads the view exactly once for both signals and shows the row inserted
        // above.
        QCOMPARE(refreshed.size(), 1);
        QCOMPARE(w.today()->model().rowCount(), 1);
        // Nothing pending any more: entering again reads nothing.
        w.pageControl()->setCurrentIndex(TMainForm::Shot);
        w.pageControl()->setCurrentIndex(TMainForm::Today);
        QCOMPARE(refreshed.size(), 1);
    }

    void optionsTabReadableAtRecommendedSize()
    {
        TMainForm& w = r->shown();
        // The window is sized to 670 by 592 before the Options tab is laid out.
        w.resize(670, 592);
        w.pageControl()->setCurrentIndex(TMainForm::Setup);
        QWidget* page = w.findChild<QWidget*>("Panel_Options");
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        // Every button and list keeps the height its caption needs.
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // Only buttons and combo boxes that would be visible if the page were shown are
            // measured. Labels and containers may legitimately be shorter than their size hint.
            if (!control->isVisibleTo(page) ||
                !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control)))
                continue;
            // A failure names the control and its height, for example "CheckBoxMinimized is
            // squeezed to 14".
            QVERIFY2(control->height() >= control->sizeHint().height(),
                     qPrintable(control->objectName() + QStringLiteral(" is squeezed to ") +
                                QString::number(control->height())));
        }
    }
};

QTEST_MAIN(TestWindowBehaviour)
#include "tst_windowbehaviour.moc"

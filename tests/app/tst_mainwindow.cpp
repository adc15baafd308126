/*
 * Drives the main window, TMainForm, through its start-up and a few user paths, using fakes for
 * dialogs, time, desktop, sound and screen area. The fakes are given to the window, so each test
 * reads what it showed, played or asked through the members. init gives every test a new temporary
 * program folder and database. presetSettings runs a first start to create the archive in
 * "myarcs", edits its settings row, then resets window, database, prompter and state, so the next
 * makeWindow and formCreate behave as a second start. In these tests an empty formCreate result
 * comes with a window that stays up, and a number with a start that ended with that exit code.
 */
#include "../postedevents.h"
#include "app/mainwindow.h"
#include "app/reminderparts.h"
#include "calendar/ui/lists/tasklisttab.h"
#include "calendar/ui/today/todayview.h"
#include "platform/testing/fakeworkarea.h"
#include "platform/testing/manualclock.h"
#include "platform/testing/recordingdesktop.h"
#include "platform/testing/recordingsoundplayer.h"
#include "platform/testing/scriptedprompter.h"
#include "reminders/alarmclock.h"
#include "reminders/ui/msnpopup.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/query.h"
#include "store/settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace app;

class TestMainWindow final : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so init can swap in a new empty folder before each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    platform::ScriptedPrompter m_prompter;
    platform::ManualClock m_clock;
    platform::RecordingDesktop m_desktop;
    platform::RecordingSoundPlayer m_sound;
    platform::FakeWorkArea m_workArea;
    shared::AppState m_state;
    std::unique_ptr<store::Database> m_db;
    // The window keeps a reference to *m_db, so cleanup destroys it before the database.
    std::unique_ptr<TMainForm> m_window;

    TMainForm& makeWindow()
    {
        // Each call replaces any earlier window. The prompter, clock and desktop are the test's
        // own members, so their queues and records survive across the call.
        m_window = std::make_unique<TMainForm>(
            m_state, shared::Services{m_prompter, m_clock, m_desktop, &m_sound, &m_workArea}, *m_db);
        return *m_window;
    }

    // Prepares an archive in the default folder and changes its settings row.
    void presetSettings(const QString& assignments)
    {
        TMainForm& w = makeWindow();
        // The first start creates the archive in the default folder and opens it in m_db, which
        // the UPDATE below uses.
        QVERIFY(!w.formCreate({}));
        store::Query q(*m_db);
        // The text is spliced into the SQL as it is. For example, "minimized = \"N\"" becomes
        // UPDATE CRset63 SET minimized = "N".
        q.setSql({QStringLiteral("UPDATE CRset63 SET ") + assignments});
        q.execSql();
        // Closing both lets the next start read the changed row. Resetting prompter and state
        // drops the first start's report and everything it set, except programFolder.
        m_window.reset();
        m_db->close();
        m_prompter = platform::ScriptedPrompter();
        m_state = shared::AppState();
        m_state.programFolder = m_dir->path();
    }

    static void saveScreenshot(QWidget& w, const char* name)
    {
        // Writes a file only when CORVANDINE_SCREENSHOTS names a folder, so ordinary runs save
        // nothing.
        const QString folder = qEnvironmentVariable("CORVANDINE_SCREENSHOTS");
        if (!folder.isEmpty())
            w.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_prompter = platform::ScriptedPrompter();
        m_state = shared::AppState();
        m_state.programFolder = m_dir->path();
        m_db = std::make_unique<store::Database>();
    }

    void cleanup()
    {
        m_window.reset();
        m_db.reset();
    }

    // On a folder with no archive, the start creates myarcs/coarc.abs and shows one report. The
    // report's lines are separated by '\r', and empty parts are skipped before comparing seven
    // "created" lines and the folder.
    void firstStartCreatesTheArchiveAndReportsIt()
    {
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("myarcs/coarc.abs"))));
        QTRY_VERIFY(w.isVisible());
        QCOMPARE(m_prompter.shown.size(), 1);
        const auto& report = m_prompter.shown.first();
        QCOMPARE(report.caption, QStringLiteral("Corvandine Organizer - Archive report"));
        QCOMPARE(report.text.split(u'\r', Qt::SkipEmptyParts),
                 QStringList({"-> Archive GROUPS <<created>>", "-> Archive NOTE <<created>>",
                              "-> Archive TO-DO <<created>>", "-> Archive TASKS <<created>>",
                              "-> Archive REPOSITORY <<created>>",
                              "-> Archive CONTACTS <<created>>", "-> Archive OPTIONS <<created>>",
                              "All this happened in the folder:",
                              m_dir->filePath(QStringLiteral("myarcs"))}));
        // 670 by 592 is the size a new archive starts with, and Today is the first page.
        QCOMPARE(w.size(), QSize(670, 592));
        QCOMPARE(w.pageControl()->currentWidget()->objectName(), QStringLiteral("TabSheetTODAY"));
        saveScreenshot(w, "mainwindow-today.png");
        w.pageControl()->setCurrentIndex(TMainForm::Setup);
        saveScreenshot(w, "mainwindow-options.png");
    }

    void secondStartReportsNothing()
    {
        presetSettings(QStringLiteral("minimized = \"N\""));
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        QTRY_VERIFY(w.isVisible());
        // The archive already exists, so nothing is reported.
        QVERIFY(m_prompter.shown.isEmpty());
    }

    void startMinimizedStaysHidden()
    {
        presetSettings(QStringLiteral("minimized = \"Y\""));
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        // The start-up's own timer decides whether the window comes up.
        QTRY_VERIFY(!w.findChild<QTimer*>("TimerRitorna")->isActive());
        QVERIFY(testsupport::deliverPostedEvents());
        // Both timers are stopped and the window is still hidden, so no timer can bring it up
        // later. Only the tray click shows it.
        QVERIFY(!w.findChild<QTimer*>("TimerAppari")->isActive());
        QVERIFY(!w.isVisible());
        w.trayClick();
        QTRY_VERIFY(w.isVisible());
    }

    void startTab_data()
    {
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<QString>("page");
        QTest::newRow("weekly") << "startab = \"3\"" << "TabSheetWEEK";
        // Start tab "3" is the weekly page, but with that page hidden the window stays on Today.
        // Tab "8" opens Options.
        QTest::newRow("weekly hidden keeps Today") << "startab = \"3\", TabWeekVisible = false"
                                                   << "TabSheetTODAY";
        QTest::newRow("options") << "startab = \"8\"" << "TabSheetSetup";
    }

    void startTab()
    {
        QFETCH(QString, assignments);
        QFETCH(QString, page);
        presetSettings(assignments);
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        QCOMPARE(w.pageControl()->currentWidget()->objectName(), page);
    }

    void optionsButtonsReachTheArchive()
    {
        presetSettings(QStringLiteral("minimized = \"N\""));
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        QTRY_VERIFY(w.isVisible());
        w.pageControl()->setCurrentIndex(TMainForm::Setup);

        const QString target = m_dir->filePath(QStringLiteral("saved.abs"));
        // The export button takes its target from the prompter's file queue. The copy must contain
        // the task table CRarc66.
        m_prompter.files.enqueue(target);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("SpeedButtonExport")),
                          Qt::LeftButton);
        store::Database copy;
        copy.open(target);
        QVERIFY(copy.tableExists(QStringLiteral("CRarc66")));

        // "Auto" applies only to a redirected archive.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("SpeedButton_Multi"))->isEnabled());

        // The resize is done before Fix so the saved size, 700 by 600, differs from the default
        // 670 by 592. The queued true answers yes to the question below.
        w.resize(700, 600);
        m_prompter.answers.enqueue(true);
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("SpeedButtonFix")),
                          Qt::LeftButton);
        QCOMPARE(m_prompter.shown.last().text,
                 QStringLiteral("Do you want to save my current size as a default size?"));
        QCOMPARE(w.settings().winWidth(), 700);
        QCOMPARE(w.settings().winHeight(), 600);
    }

    void controlEndsOnADayWithoutTasks()
    {
        presetSettings(QStringLiteral("minimized = \"N\""));
        TMainForm& w = makeWindow();
        // "control" on a day with no tasks ends the start with 0 and no window.
        QCOMPARE(w.formCreate({QStringLiteral("control")}), std::optional<int>(0));
    }

    // "--archive DIR" names the folder for this run: a redirect in the
    // default folder does not replace it, and "CONTROL" after it is still the
    // first of the program's own arguments.
    void namedArchiveWinsOverRedirectAndKeepsControl()
    {
        presetSettings(QStringLiteral("minimized = \"N\""));
        const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        // The default folder "myarcs" now redirects to "elsewhere". The start must instead create
        // the archive in "named" and create nothing in "elsewhere".
        QVERIFY(store::writeRedirect(m_dir->filePath(QStringLiteral("myarcs")), elsewhere));
        const QString named = m_dir->filePath(QStringLiteral("named"));

        TMainForm& w = makeWindow();
        QCOMPARE(w.formCreate({QStringLiteral("--archive"), named, QStringLiteral("CONTROL")}),
                 std::optional<int>(0));
        QCOMPARE(m_state.archiveFolder, named);
        QVERIFY(QFile::exists(store::databaseFilePath(named)));
        QVERIFY(!QFile::exists(store::databaseFilePath(elsewhere)));
    }

    void controlStartsOnADayWithTasks()
    {
        presetSettings(QStringLiteral("minimized = \"N\""));
        m_db->open(m_dir->filePath(QStringLiteral("myarcs/coarc.abs")));
        store::Query q(*m_db);
        q.setSql({QStringLiteral("INSERT INTO CRarc66 (id, flag, datefull, sospeso, flagscad) "
                                 "values (\"Dentist\", \"O\", :d, \"N\", \"N\")")});
        q.setDate(QStringLiteral("d"), m_clock.today());
        q.execSql();
        m_db->close();
        TMainForm& w = makeWindow();
        // With a task dated today, "CONTROLLO" keeps the window running.
        QVERIFY(!w.formCreate({QStringLiteral("CONTROLLO")}));
    }

    void dueTaskRingsAndComesForward_data()
    {
        QTest::addColumn<bool>("minimized");
        QTest::newRow("window shown") << false;
        QTest::newRow("window in the tray") << true;
    }

    // A task added for 09:30 rings at 09:30: sound, the Today tab in front,
    // and, while the window is away, a notification and the tray animation.
    void dueTaskRingsAndComesForward()
    {
        QFETCH(bool, minimized);
        presetSettings(QStringLiteral("minimized = \"N\", soundon = \"2\""));
        m_db->open(m_dir->filePath(QStringLiteral("myarcs/coarc.abs")));
        store::Query q(*m_db);
        q.setSql({QStringLiteral("INSERT INTO CRarc66 (id, flag, datefull, orario, orario2, "
                                 "sospeso, flagscad, flagfatto, fatto) values (\"Call the "
                                 "plumber\", \"O\", :d, \"09:30\", \"10:00\", \"N\", "
                                 "\"N\", \"N\", :never)")});
        q.setDate(QStringLiteral("d"), m_clock.today());
        // addDays(-150000) puts fatto about 410 years before today.
        q.setDate(QStringLiteral("never"), m_clock.today().addDays(-150000));
        q.execSql();
        m_db->close();

        // The clock is set two seconds before 09:30, so the start and the first tick fall before
        // the due time.
        m_clock.set(QDateTime(m_clock.today(), QTime(9, 29, 58)));
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        QTRY_VERIFY(w.isVisible());
        w.pageControl()->setCurrentIndex(TMainForm::Setup);
        if (minimized)
            w.hide();
        m_state.windowMinimized = minimized;
        reminders::AlarmClock& clock = w.reminders()->clock();
        w.reminders()->popup().closeAll();
        // The popup is closed and recorded sounds are cleared, so the tick at 09:29:58 must add
        // nothing.
        m_sound.played.clear(); // the start of the day announced the task already
        clock.timerContolloOrarioTimer();
        QVERIFY(m_sound.played.isEmpty());

        m_clock.set(QDateTime(m_clock.today(), QTime(9, 30, 0)));
        clock.timerContolloOrarioTimer();
        // Two ticks at 09:30:00 give a single "mailbeep", so the task rings once.
        clock.timerContolloOrarioTimer();
        QCOMPARE(m_sound.played, QStringList({"mailbeep"}));
        QCOMPARE(w.pageControl()->currentIndex(), int(TMainForm::Today));
        // The notification and tray animation appear only when the window is in the tray. Today
        // comes forward in both cases.
        QCOMPARE(w.reminders()->popup().openCount(), minimized ? 1 : 0);
        QCOMPARE(w.isTrayAnimating(), minimized);
        w.reminders()->popup().closeAll();
    }

    // The path a user takes: Insert a one-shot task for today at 14:30, see
    // it in Today and in the One Shot list, tick it done.
    void addedTaskShowsInTodayAndTicks()
    {
        presetSettings(QStringLiteral("minimized = \"N\""));
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        QTRY_VERIFY(w.isVisible());
        // Queued before the emit because the insert dialog is modal: the lambda runs inside the
        // dialog's event loop and finds it as the active modal widget.
        QTimer::singleShot(0, this, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Edit_id")), "Dentist");
            auto* from = dialog->findChild<QLineEdit*>(QStringLiteral("MaskEdit_Hour"));
            // With the cursor at the start, "1430" fills the hour mask as 14:30.
            from->setCursorPosition(0);
            QTest::keyClicks(from, "1430");
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("SpeedButtonAddClose")),
                              Qt::LeftButton);
        });
        emit w.today()->insertRequested(u'O');

        auto* grid = w.today()->findChild<QAbstractItemView*>(QStringLiteral("DBGrid_Today"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("14:30"));
        QCOMPARE(w.taskList(TMainForm::Shot)
                     ->findChild<QAbstractItemView*>()
                     ->model()
                     ->rowCount(),
                 1);

        grid->setCurrentIndex(grid->model()->index(0, 0));
        w.today()->toggleDone();
        // The query reads the first row of CRarc66, the only task, to check that it is ticked done
        // with today's date.
        store::Query q(*m_db);
        q.setSql({QStringLiteral("SELECT * FROM CRarc66")});
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("id")).asString(), QStringLiteral("Dentist"));
        QCOMPARE(q.fieldByName(QStringLiteral("flagfatto")).asString(), QStringLiteral("Y"));
        QCOMPARE(q.fieldByName(QStringLiteral("fatto")).asDate(), m_clock.today());
        saveScreenshot(w, "mainwindow-today-task.png");
    }

    void tooLongProgramFolderStops()
    {
        // 121 characters and the separator: the archive path is 128 long.
        m_state.programFolder = QStringLiteral("/") + QString(120, u'p');
        m_state.defaultArchiveFolder = m_state.programFolder + QStringLiteral("/myarcs");
        TMainForm& w = makeWindow();
        // The start ends with 0 after one message asking for a folder shorter by at least 1
        // character. The database is never opened.
        QCOMPARE(w.formCreate({}), std::optional<int>(0));
        QCOMPARE(m_prompter.shown.size(), 1);
        QVERIFY(m_prompter.shown.first().text.endsWith(
            QStringLiteral("You need to install me in another shorter by at least 1 characters.")));
        QVERIFY(!m_db->isOpen());
    }

    void corruptArchiveEndsTheStartAndStaysAsItWas()
    {
        const QString folder = m_dir->filePath(QStringLiteral("myarcs"));
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("coarc.abs")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 600 copies of an 8-byte word give 4800 bytes that are not a database. The start ends
        // with 2, and the message names the file and EDatabaseFileError.
        const QByteArray junk = QByteArray("garbage ").repeated(600);
        file.write(junk);
        file.close();
        TMainForm& w = makeWindow();
        QCOMPARE(w.formCreate({}), std::optional<int>(2));
        QVERIFY(m_prompter.shown.first().text.contains(file.fileName()));
        QVERIFY(m_prompter.shown.first().text.contains(QStringLiteral("EDatabaseFileError")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The junk is read back unchanged, so the failed start did not rewrite the file.
        QCOMPARE(file.readAll(), junk);
    }

    void exitAsksWhileTheTimeAlarmIsOn_data()
    {
        QTest::addColumn<QString>("timecheck");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("ends");
        // With the time alarm on, Esc asks once: No keeps the program running and Yes requests the
        // exit. With the alarm off, Esc exits without asking.
        QTest::newRow("alarm on, No") << "Y" << QList<bool>{false} << 1 << false;
        QTest::newRow("alarm on, Yes") << "Y" << QList<bool>{true} << 1 << true;
        QTest::newRow("alarm off") << "N" << QList<bool>{} << 0 << true;
    }

    void exitAsksWhileTheTimeAlarmIsOn()
    {
        QFETCH(QString, timecheck);
        QFETCH(QList<bool>, answers);
        QFETCH(int, questions);
        QFETCH(bool, ends);
        presetSettings(QStringLiteral("timecheck = \"%1\"").arg(timecheck));
        TMainForm& w = makeWindow();
        QVERIFY(!w.formCreate({}));
        QTRY_VERIFY(w.isVisible());
        // The key is the window's only while it is the active one.
        w.activateWindow();
        QTRY_VERIFY(w.isActiveWindow());
        // Counts exit requests, so "ends" is checked without the application quitting.
        QSignalSpy quit(&w, &TMainForm::quitRequested);
        for (bool a : answers)
            m_prompter.answers.enqueue(a);
        // Esc in a field of the window counts as well.
        QWidget* field = w.today()->findChild<QWidget*>(QStringLiteral("DateTimePickerTODAY"));
        QVERIFY(field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(m_prompter.shown.size(), questions);
        QCOMPARE(quit.size(), ends ? 1 : 0);
        // When the question is asked, the window is on the Options page.
        if (questions)
            QCOMPARE(w.pageControl()->currentWidget()->objectName(), QStringLiteral("TabSheetSetup"));
    }
};

// Creates a QApplication, which the widgets need.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

// The Options tab's desktop buttons inside the window: the logon start read
// at start and changed after the options are saved (a failure told, the box
// unticked), the launcher, the desktop's tools in the notes toolbar, the web
// questions, the visible tabs across a restart and the migration notice.
#include "app/mainwindow.h"
#include "mainwindowrig.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using app::TMainForm;
using Tool = platform::DesktopTools::Tool;

namespace {

// Runs `act` on the next modal dialog that opens, then closes it the way
// the dialog's `button` does.
void onNextDialog(const std::function<void(QWidget*)>& act)
{
    // The timer has no parent and polls every 10 ms until some modal widget is active, so it works
    // whether the dialog opens inside a later call's event loop or some time after the window is
    // shown.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopping and scheduling deletion before `act` runs makes the callback fire at most
            // once per call, even if `act` clicks buttons that spin further event loops or open
            // more prompts.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

} // namespace

class TestDesktopWiring final : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowRig> r;

    // Reads one column of the first row of CRset63 as text through the rig's connection, to check
    // what the window wrote to the archive.
    QString stored(const QString& column)
    {
        store::Query q(r->db);
        q.setSql({QStringLiteral("SELECT * FROM CRset63")});
        q.open();
        return q.fieldByName(column).asString();
    }
    // Looks a widget up by its exact object name and ends the whole run with qFatal when it is
    // absent, so callers never dereference a null pointer.
    template <typename W> W* find(TMainForm& w, const char* name)
    {
        W* widget = w.findChild<W*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

private slots:
    void init() { r = std::make_unique<MainWindowRig>(); }
    void cleanup() { r.reset(); }

    // Each row pairs the archive's autostart column with whether the session's logon entry exists;
    // the box and the stored column must follow the session, whatever the archive said.
    void autostartReadAtStart_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("session");
        QTest::newRow("entry found, archive says no") << "N" << true;
        QTest::newRow("no entry, archive says yes") << "Y" << false;
        QTest::newRow("both yes") << "Y" << true;
    }
    void autostartReadAtStart()
    {
        QFETCH(QString, column);
        QFETCH(bool, session);
        // Set before the window is built, because the logon entry is read at start.
        r->autostart.enabled = session;
        TMainForm& w = r->shown("minimized = \"N\", autostart = \"" + column + "\"");
        QCOMPARE(find<QCheckBox>(w, "CheckBoxAutostart")->isChecked(), session);
        // The archive is rewritten to agree with the session: the row "entry found, archive says
        // no" ends up storing "Y".
        QCOMPARE(stored("autostart"), session ? "Y" : "N");
        QVERIFY(r->autostart.requests.isEmpty()); // reading changes nothing outside
    }

    // The failure text is what the fake autostart reports when asked to change; an empty text
    // means the change succeeds.
    void autostartFollowsTheBox_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("written") << "";
        QTest::newRow("refused") << "/home/u/.config/autostart: No space left on device";
    }
    void autostartFollowsTheBox()
    {
        QFETCH(QString, failure);
        TMainForm& w = r->shown();
        w.pageControl()->setCurrentIndex(TMainForm::Setup);
        auto* box = find<QCheckBox>(w, "CheckBoxAutostart");
        QVERIFY(box->isEnabled());
        // Armed only after the window is shown, so reading at start is unaffected.
        r->autostart.failure = failure;
        box->click();
        // Ticking records one request for true, whether or not it then succeeds.
        QCOMPARE(r->autostart.requests, QList<bool>{true});
        if (failure.isEmpty()) {
            QVERIFY(r->autostart.enabled);
            QVERIFY(box->isChecked());
            QCOMPARE(stored("autostart"), "Y");
            QVERIFY(r->prompter.shown.isEmpty());
            // Another option saved changes nothing outside.
            find<QCheckBox>(w, "CheckBoxMinimized")->click();
            QCOMPARE(r->autostart.requests, QList<bool>{true});
            // Unticking sends false as the second request and clears the session entry.
            box->click();
            QCOMPARE(r->autostart.requests, (QList<bool>{true, false}));
            QVERIFY(!r->autostart.enabled);
            return;
        }
        // Never ticked with nothing written.
        QVERIFY(!box->isChecked());
        QCOMPARE(stored("autostart"), "N");
        // Exactly one message is told, a warning that carries the failure text.
        QCOMPARE(r->prompter.shown.size(), 1);
        QVERIFY(r->prompter.shown.first().text.contains(failure));
        QCOMPARE(r->prompter.shown.first().kind, platform::Prompter::Kind::Warning);
    }

    // Each row gives the answer to the question, the launcher's failure, the launchers expected
    // and the messages expected; "refused" expects two messages, the question and the failure.
    void desktopLauncher_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("messages");
        QTest::newRow("yes") << true << "" << 1 << 1;
        QTest::newRow("no") << false << "" << 0 << 1;
        QTest::newRow("refused") << true << "read-only file system" << 0 << 2;
    }
    void desktopLauncher()
    {
        QFETCH(bool, yes);
        QFETCH(QString, failure);
        QFETCH(int, created);
        QFETCH(int, messages);
        TMainForm& w = r->shown();
        r->launcher.failure = failure;
        // Answers queued in the fake prompter are used up in order by the questions it is asked.
        r->prompter.answers.enqueue(yes);
        find<QPushButton>(w, "SpeedButtonDesktopLink")->click();
        // `value(0)` yields an empty string when nothing was shown, so the check fails instead of
        // crashing.
        QCOMPARE(r->prompter.shownTexts().value(0), "Create desktop shortcut?");
        QCOMPARE(r->launcher.created, created);
        QCOMPARE(r->prompter.shown.size(), messages);
        if (!failure.isEmpty())
            QVERIFY(r->prompter.shownTexts().value(1).contains(failure));
    }

    // The fake drive's root points at the rig's folder and the question is answered yes, so
    // autorun.inf must appear there.
    void autorunOnTheProgramsDrive()
    {
        TMainForm& w = r->shown();
        r->drive.root = r->dir.path();
        r->prompter.answers.enqueue(true);
        find<QPushButton>(w, "SpeedButtonAutorun")->click();
        QVERIFY(QFileInfo::exists(r->dir.filePath("autorun.inf")));
    }

    // A tool the desktop lacks leaves its button disabled, saying why; one
    // found that then fails to start is told.
    void desktopTools_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("told");
        QTest::newRow("character map") << "SpeedButton_CharMap"
                                       << "found"
                                       << "";
        QTest::newRow("calculator") << "SpeedButton_Calc"
                                    << "found"
                                    << "";
        QTest::newRow("no calculator") << "SpeedButton_Calc"
                                       << "missing"
                                       << "No calculator was found on this computer.";
        QTest::newRow("no character map") << "SpeedButton_CharMap"
                                          << "missing"
                                          << "No character map was found on this computer.";
        QTest::newRow("calculator that will not start") << "SpeedButton_Calc"
                                                        << "broken"
                                                        << "I could not start the calculator.";
        QTest::newRow("character map that will not start")
            << "SpeedButton_CharMap"
            << "broken"
            << "I could not start the character map.";
    }
    void desktopTools()
    {
        QFETCH(QString, button);
        QFETCH(QString, state);
        QFETCH(QString, told);
        // Only two buttons appear in the rows, so every other name maps to the character map.
        const Tool tool = button == "SpeedButton_Calc" ? Tool::Calculator : Tool::CharacterMap;
        // A missing tool is taken out of the available list; a broken one stays available but is
        // marked failing.
        if (state == "missing")
            r->tools.available.removeAll(tool);
        if (state == "broken")
            r->tools.failing.append(tool);
        // The tool states are set before the window is built, and the buttons are then expected to
        // reflect them.
        TMainForm& w = r->shown();
        w.pageControl()->setCurrentIndex(TMainForm::Notes);
        auto* b = find<QToolButton>(w, qPrintable(button));
        if (state == "missing") {
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->toolTip(), told);
            return;
        }
        QVERIFY(b->isEnabled());
        b->click();
        // A broken tool records no start, only the message; a found one records exactly one start.
        QCOMPARE(r->tools.started, state == "found" ? QList<Tool>{tool} : QList<Tool>{});
        QCOMPARE(r->prompter.shownTexts(), told.isEmpty() ? QStringList() : QStringList{told});
    }

    // Each row gives the button, the question expected and the answer; help and alarms ask the
    // same question.
    void webQuestions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("yes");
        const QString site = "Do you want to visit Corvandine Organizer website?";
        QTest::newRow("help") << "SpeedButtonHelpOnLine" << site << true;
        QTest::newRow("help, no") << "SpeedButtonHelpOnLine" << site << false;
        QTest::newRow("alarms") << "SpeedButtonDownloadAlarms" << site << true;
        QTest::newRow("social page")
            << "SpeedButtonFB"
            << "Do you want to visit my official page on Facebook?" << true;
    }
    void webQuestions()
    {
        QFETCH(QString, button);
        QFETCH(QString, question);
        QFETCH(bool, yes);
        TMainForm& w = r->shown();
        w.pageControl()->setCurrentIndex(TMainForm::Setup);
        r->prompter.answers.enqueue(yes);
        find<QToolButton>(w, qPrintable(button))->click();
        QCOMPARE(r->prompter.shownTexts(), QStringList{question});
        QCOMPARE(r->prompter.shown.first().kind, platform::Prompter::Kind::Question);
        // A yes opens one https address through the fake desktop; a no opens none.
        QCOMPARE(r->desktop.opened.size(), yes ? 1 : 0);
        if (yes)
            QVERIFY(r->desktop.opened.first().startsWith("https://"));
    }

    void visibleTabsAfterARestart_data()
    {
        QTest::addColumn<QList<int>>("hidden");
        QTest::newRow("two hidden") << QList<int>{TMainForm::Year, TMainForm::Contacts};
        QTest::newRow("all eight hidden") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("none hidden") << QList<int>{};
    }
    void visibleTabsAfterARestart()
    {
        QFETCH(QList<int>, hidden);
        TMainForm& w = r->shown();
        static const char* boxes[] = {"CheckBoxShot",  "CheckBoxYear",  "CheckBoxMonth",
                                      "CheckBoxWeek",  "CheckBoxToday", "CheckBoxContacts",
                                      "CheckBoxNotes", "CheckBoxToDo"};
        // Collects the box texts ticked as the dialog first shows them, before they are changed;
        // all eight are expected ticked.
        QStringList ticked;
        onNextDialog([&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), "TTabShowForm");
            // Each box is left ticked unless its index is listed in `hidden`, so indices follow
            // the order of `boxes`.
            for (int i = 0; i < 8; ++i) {
                auto* box = dialog->findChild<QCheckBox*>(QLatin1String(boxes[i]));
                if (box->isChecked())
                    ticked << box->text();
                box->setChecked(!hidden.contains(i));
            }
            QTest::keyClick(dialog, Qt::Key_Return); // Enter applies
        });
        find<QPushButton>(w, "SpeedButtonTabs")->click();
        QCOMPARE(ticked, (QStringList{"One Shot", "Yearly", "Monthly", "Weekly", "Today",
                                      "Contacts", "Note", "To-Do"}));
        // One notice says the choice applies at the next start.
        QCOMPARE(r->prompter.shownTexts(),
                 QStringList{"The changes will take effect the next time you start the program."});
        // The columns run parallel to `boxes`, and each holds the text "True" or "False".
        static const char* columns[] = {"TabShotVisible",  "TabYearVisible",  "TabMonthVisible",
                                        "TabWeekVisible",  "TabTodayVisible", "TabContactsVisible",
                                        "TabNotesVisible", "TabToDoVisible"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(stored(QLatin1String(columns[i])),
                     QString::fromLatin1(hidden.contains(i) ? "False" : "True"));
        // Nothing changes in this run.
        for (int i = 0; i < 8; ++i)
            QVERIFY(w.pageControl()->isTabVisible(i));

        // The next start shows only the chosen tabs, and always Options.
        r->window.reset();
        // Closing the archive and starting from a fresh AppState that has only the program folder
        // set imitates a restart on the same files.
        r->db.close();
        r->state = shared::AppState();
        r->state.programFolder = r->dir.path();
        // As elsewhere in these tests, `formCreate` returning false counts as a successful start.
        TMainForm& again = r->make();
        QVERIFY(!again.formCreate({}));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(again.pageControl()->isTabVisible(i), !hidden.contains(i));
        // Options stays visible even in the "all eight hidden" row, and the current tab is always
        // one of the visible ones.
        QVERIFY(again.pageControl()->isTabVisible(TMainForm::Setup));
        QVERIFY(again.pageControl()->isTabVisible(again.pageControl()->currentIndex()));
    }

    // Closing with Close instead of Enter discards the unticked box, so the archive keeps "True"
    // and no notice is shown.
    void visibleTabsCloseWritesNothing()
    {
        TMainForm& w = r->shown();
        onNextDialog([](QWidget* dialog) {
            dialog->findChild<QCheckBox*>("CheckBoxShot")->setChecked(false);
            dialog->findChild<QPushButton*>("ButtonClose")->click();
        });
        find<QPushButton>(w, "SpeedButtonTabs")->click();
        QCOMPARE(stored("TabShotVisible"), "True");
        QVERIFY(r->prompter.shown.isEmpty());
    }

    // Ticking "don't show again" is expected to store "False" in the migrationinfo column.
    void migrationNotice_data()
    {
        QTest::addColumn<bool>("dontShow");
        QTest::newRow("shown again") << false;
        QTest::newRow("not shown again") << true;
    }
    void migrationNotice()
    {
        QFETCH(bool, dontShow);
        QString text;
        // The handler is armed before the window is shown, because the notice opens on the
        // window's first appearance.
        onNextDialog([&](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), "TMigrationInfoForm");
            QCOMPARE(dialog->windowTitle(), "Important information about this upgrade");
            text = dialog->findChild<QWidget*>("Memo_Info")->property("plainText").toString();
            // The answer is queued inside the handler, just before Download asks its own question.
            r->prompter.answers.enqueue(true);
            dialog->findChild<QPushButton*>("ButtonDownload")->click();
            dialog->findChild<QCheckBox*>("CheckBoxNonMostrare")->setChecked(dontShow);
            dialog->findChild<QPushButton*>("ButtonClose")->click();
        });
        // The window's first appearance opens the notice by itself.
        TMainForm& w = r->shown("minimized = \"N\", migrationinfo = true");
        // QTRY waits, since the notice opens only after `shown` has returned.
        QTRY_VERIFY(!text.isEmpty());
        QVERIFY(text.startsWith("Beloved,"));
        QVERIFY(text.trimmed().endsWith("Good migration!"));
        QVERIFY(text.contains("Corvandine Migrator"));
        // The only prompt is Download's question; it is answered yes, so exactly one address
        // opens.
        QCOMPARE(r->prompter.shownTexts(),
                 QStringList{"Vuoi visitare il sito di Corvandine Organizer?"});
        QCOMPARE(r->desktop.opened.size(), 1);
        QCOMPARE(stored("migrationinfo"), QString::fromLatin1(dontShow ? "False" : "True"));
        auto* message = find<QToolButton>(w, "SpeedButtonMessage");
        // The message button stays visible only while the notice may still be shown again.
        QCOMPARE(message->isVisible(), !dontShow);
        // The pending flag in the shared state is cleared once the notice has been shown.
        QVERIFY(!r->state.migrationNoticePending);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with `init` and `cleanup` around
// each one, once per data row.
QTEST_MAIN(TestDesktopWiring)
#include "tst_desktopwiring.moc"

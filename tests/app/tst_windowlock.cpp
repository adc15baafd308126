// The lock over the real window: it covers the sections at every appearance
// and on "Lock", it opens on the stored password as soon as it is typed
// (checked off the window's thread, the newest text winning),
// it offers read-only access when asked to, and while it is up nothing of
// the sections can be reached by keys, focus or accessibility.
#include "app/mainwindow.h"
#include "app/reminderparts.h"
#include "lock/passwordchecker.h"
#include "lock/passwordhash.h"
#include "lock/ui/lockpanel.h"
#include "mainwindowrig.h"
#include "reminders/lookahead.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using app::TMainForm;

namespace {

// Builds a SET-clause fragment for the CRset63 settings row, the same text that preset() receives
// further down. For example, lockedRow("x", true) gives minimized = "N", blocco = "Y", psw = "x",
// solalettura = true.
QString lockedRow(const QString& psw, bool readOffered = false)
{
    return QStringLiteral("minimized = \"N\", blocco = \"Y\", psw = \"") + psw +
           QStringLiteral("\", solalettura = ") +
           (readOffered ? QStringLiteral("true") : QStringLiteral("false"));
}

// Walks up the parent chain from object, counting the object itself. It returns false for null,
// which lets focus and accessibility results that have no object pass.
bool inside(const QObject* object, const QWidget* ancestor)
{
    for (; object; object = object->parent())
        if (object == ancestor)
            return true;
    return false;
}

} // namespace

class TestWindowLock final : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowRig> r;

    // Opens CRset63 and reads the column from the record the query is positioned on after open().
    QString stored(const QString& column)
    {
        store::Query q(r->db);
        q.setSql({QStringLiteral("SELECT * FROM CRset63")});
        q.open();
        return q.fieldByName(column).asString();
    }
    // Counts the records that SELECT * returns for the named table.
    int rows(const char* table)
    {
        store::Query q(r->db);
        q.setSql({QStringLiteral("SELECT * FROM ") + QLatin1String(table)});
        q.open();
        return q.recordCount();
    }
    QWidget* sections(TMainForm& w) { return w.findChild<QWidget*>("PanelSections"); }
    QLineEdit* lockField(TMainForm& w) { return w.lockPanel()->findChild<QLineEdit*>("Edit_PSW"); }
    // All three must hold: the lock panel shows, the section tabs are hidden, and the window
    // reports itself locked.
    static bool covered(TMainForm& w)
    {
        return w.lockPanel()->isVisible() && !w.pageControl()->isVisible() && w.isLocked();
    }
    static lock::PasswordChecker* checker(TMainForm& w)
    {
        return w.findChild<lock::PasswordChecker*>();
    }
    // Types into the lock field and waits for the answer to the last key.
    void type(TMainForm& w, const QString& text)
    {
        // The checker is looked up only after the keys, and the wait lasts up to 20 seconds
        // because each check runs beside the window and can be slow.
        QTest::keyClicks(lockField(w), text);
        QVERIFY(checker(w));
        QTRY_VERIFY_WITH_TIMEOUT(!checker(w)->busy(), 20000);
    }

private slots:
    void init() { r = std::make_unique<MainWindowRig>(); }
    void cleanup() { r.reset(); }

    void lockedAtAppearance_data()
    {
        // A stored value starting "hash:" becomes the current hash of the rest, one starting
        // "pbkdf2:" becomes an older hash with a fixed salt and 10000 rounds, and any other value
        // is stored as it is.
        QTest::addColumn<QString>("stored"); // "hash:" + password, or plain text
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << "hash:Secret9"
                               << "Secret9" << true;
        QTest::newRow("wrong") << "hash:Secret9"
                               << "Secret8" << false;
        QTest::newRow("other letter case") << "hash:Secret9"
                                           << "sECRET9" << false;
        QTest::newRow("nothing typed") << "hash:Secret9"
                                       << "" << false;
        QTest::newRow("old plain text") << "Secret9"
                                        << "Secret9" << true;
        QTest::newRow("old plain text, wrong") << "Secret9"
                                               << "Secret" << false;
        QTest::newRow("older hash") << "pbkdf2:Secret9"
                                    << "Secret9" << true;
        QTest::newRow("older hash, wrong") << "pbkdf2:Secret9"
                                           << "Secret7" << false;
    }
    void lockedAtAppearance()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        // The prefix is cut by its length: "hash:Secret9".mid(5) and "pbkdf2:Secret9".mid(7) both
        // give "Secret9".
        const QString psw = stored.startsWith("hash:") ? lock::hashPassword(stored.mid(5))
                            : stored.startsWith("pbkdf2:")
                                ? lock::pbkdf2PasswordHash(stored.mid(7), "0123456789abcdef", 10000)
                                : stored;
        TMainForm& w = r->shown(lockedRow(psw));
        QVERIFY(covered(w));
        // A password kept as typed is hashed as the window opens the archive,
        // before anyone types; hashes stay until the lock opens.
        const QString opened = this->stored("psw");
        QVERIFY(lock::isPasswordHash(opened));
        // A legacy value must already have been replaced by a hash that no longer contains it but
        // still matches. A current hash must be kept unchanged.
        if (lock::isLegacyPassword(psw)) {
            QVERIFY(!opened.contains(psw));
            QCOMPARE(lock::checkPassword(opened, psw), lock::PasswordMatch::Yes);
        } else {
            QCOMPARE(opened, psw);
        }
        QLineEdit* field = lockField(w);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(field->maxLength(), 30);
        QTRY_VERIFY(field->hasFocus());
        // lockedRow defaults solalettura to false, so the read-only button stays hidden.
        QVERIFY(!w.lockPanel()->findChild<QPushButton*>("SpeedButton_SolaLettura")->isVisible());

        type(w, typed);
        QCOMPARE(covered(w), !opens);
        // A failed attempt leaves the typed text in the field and the stored hash untouched.
        if (!opens) {
            QCOMPARE(field->text(), typed);
            QCOMPARE(this->stored("psw"), opened);
            return;
        }
        QVERIFY(w.pageControl()->isVisible());
        QVERIFY(!w.lockPanel()->isVisible());
        QCOMPARE(field->text(), QString());
        QVERIFY(!w.isReadOnly());
        // The archive keeps the current hash, of no other kind, from here on.
        const QString after = this->stored("psw");
        // Opening the lock re-stores the password as an argon2id hash, whatever kind of value was
        // there before.
        QVERIFY(after.startsWith("$argon2id$"));
        QVERIFY(!after.contains(typed));
        QCOMPARE(lock::checkPassword(after, typed), lock::PasswordMatch::Yes);
    }

    // Each key asks for a check that runs beside the window: the window goes
    // on while it runs, and only the newest text counts, so a password typed
    // past on the way does not open the lock.
    void newestKeyWins()
    {
        TMainForm& w = r->shown(lockedRow(lock::hashPassword("pw")));
        QTest::keyClicks(lockField(w), "pw");
        // Straight after the keys the check is still running and the window is still covered, so
        // typing did not wait for the check.
        QVERIFY(checker(w) && checker(w)->busy());
        QVERIFY(covered(w));
        bool ticked = false;
        // The zero-delay timer firing shows that the event loop keeps running while the check is
        // busy.
        QTimer::singleShot(0, this, [&ticked] { ticked = true; });
        QTRY_VERIFY(ticked);
        QTRY_VERIFY_WITH_TIMEOUT(!covered(w), 20000);

        // Locks the window again for the second half of the test.
        w.speedButtonPSWClick();
        QVERIFY(covered(w));
        // "pw" passes through the field on the way to "pwx". Its check must not open the lock,
        // because the newer text "pwx" counts.
        type(w, "pwx");
        QVERIFY(covered(w));
        // Backspace leaves "pw", the newest text, which now opens the lock.
        QTest::keyClick(lockField(w), Qt::Key_Backspace);
        QTRY_VERIFY_WITH_TIMEOUT(!covered(w), 20000);
    }

    void withoutLockOnStartupTheWindowOpens()
    {
        // blocco = "N" leaves the window open even though a password is stored.
        TMainForm& w = r->shown("minimized = \"N\", blocco = \"N\", psw = \"" +
                                lock::hashPassword("pw") + "\"");
        QVERIFY(!w.isLocked());
        QVERIFY(w.pageControl()->isVisible());
    }

    void keysNeverActBehindTheLock()
    {
        TMainForm& w = r->shown(lockedRow(lock::hashPassword("pw")), QStringLiteral("Dentist"));
        QVERIFY(covered(w));
        // The task count taken before the keys, so that any row a key might add or delete shows up
        // below.
        const int tasks = rows("CRarc66");
        QWidget* hidden = sections(w);
        QTRY_VERIFY(lockField(w)->hasFocus());
        // Tab walks only what is in sight: the lock panel and the title bar.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(!inside(QApplication::focusWidget(), hidden),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
        // The keys of the lists and dialogs land nowhere behind the panel.
        lockField(w)->setFocus();
        for (const auto& [key, modifiers] :
             std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_Insert, {}},
                 {Qt::Key_Delete, {}},
                 {Qt::Key_Return, {}},
                 {Qt::Key_F2, {}},
                 {Qt::Key_Space, {}},
                 {Qt::Key_N, Qt::ControlModifier},
                 {Qt::Key_Tab, Qt::ControlModifier},
                 {Qt::Key_PageDown, Qt::ControlModifier}}) {
            // Each key goes to the window and to the field. None of them may open a dialog, show a
            // prompt or change the tasks.
            QTest::keyClick(&w, key, modifiers);
            QTest::keyClick(lockField(w), key, modifiers);
            QVERIFY(!QApplication::activeModalWidget());
        }
        QVERIFY(covered(w));
        QVERIFY(r->prompter.shown.isEmpty());
        QCOMPARE(rows("CRarc66"), tasks);
        // A key released anywhere on the panel sends the focus back to the field.
        auto* mask = w.lockPanel()->findChild<QCheckBox*>("CheckBoxMaskLock");
        mask->setFocus();
        // Toggling the mask checkbox with Space switches the field's echo from Password to Normal,
        // and the key's release sends the focus back to the field.
        QTest::keyClick(mask, Qt::Key_Space);
        QTRY_VERIFY(lockField(w)->hasFocus());
        QCOMPARE(lockField(w)->echoMode(), QLineEdit::Normal);

        // Nothing behind the panel is offered to assistive technology.
        QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&w)};
        int seen = 0;
        while (!pending.isEmpty()) {
            QAccessibleInterface* node = pending.takeFirst();
            if (!node || node->state().invisible)
                continue;
            ++seen;
            QVERIFY2(!inside(node->object(), hidden), qPrintable(node->text(QAccessible::Name)));
            for (int i = 0; i < node->childCount(); ++i)
                pending.append(node->child(i));
        }
        // More than three visible nodes shows that the walk reached real content, rather than
        // passing on an almost empty tree.
        QVERIFY(seen > 3);
    }

    // retyped answers the "Retype new password" prompt. A matching answer makes "new" the
    // password, and a mismatch keeps "old".
    void lockFromTheSpecialPanel_data()
    {
        QTest::addColumn<std::optional<QString>>("retyped");
        QTest::addColumn<QString>("opensWith");
        QTest::addColumn<QString>("notWith");
        QTest::newRow("new password confirmed") << std::optional<QString>("new") << "new"
                                                << "old";
        QTest::newRow("new password mistyped") << std::optional<QString>("nex") << "old"
                                               << "new";
    }
    void lockFromTheSpecialPanel()
    {
        QFETCH(std::optional<QString>, retyped);
        QFETCH(QString, opensWith);
        QFETCH(QString, notWith);
        TMainForm& w = r->shown("minimized = \"N\", blocco = \"N\", psw = \"" +
                                lock::hashPassword("old") + "\"");
        QVERIFY(!w.isLocked());
        w.pageControl()->setCurrentIndex(TMainForm::Setup);
        w.findChild<QPushButton*>("SpeedButton_VaiSpeciale")->click();
        auto* field = w.findChild<QLineEdit*>("Edit_ImpostaPSW");
        QTest::keyClicks(field, "new");
        auto* lock = w.findChild<QPushButton*>("SpeedButton_PSW");
        QVERIFY(lock->isEnabled());
        // The answer is queued before the click, because the prompt is shown during the click.
        r->prompter.texts.enqueue(retyped);
        lock->click();
        // The typed password was put to its confirmation before the lock.
        QCOMPARE(r->prompter.shownTexts().value(0), "Retype new password");
        QVERIFY(covered(w));
        // The wrong password is tried first. The field is cleared so the right one is not appended
        // to it.
        type(w, notWith);
        QVERIFY(covered(w));
        lockField(w)->clear();
        type(w, opensWith);
        QVERIFY(!covered(w));
        // After unlocking, the window returns to the Options tab it was locked from.
        QCOMPARE(w.pageControl()->currentIndex(), int(TMainForm::Setup));
    }

    void readOnlyAccess_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("offered") << true;
        QTest::newRow("not offered") << false;
    }
    void readOnlyAccess()
    {
        QFETCH(bool, offered);
        TMainForm& w = r->shown(lockedRow(lock::hashPassword("pw"), offered));
        auto* readOnly = w.lockPanel()->findChild<QPushButton*>("SpeedButton_SolaLettura");
        // The button is visible only when solalettura is true. Its tooltip is checked in both
        // rows, even while it is hidden.
        QCOMPARE(readOnly->isVisible(), offered);
        QCOMPARE(readOnly->toolTip(), "Access in read-only mode");
        if (!offered)
            return;
        readOnly->click();
        QVERIFY(!covered(w));
        QVERIFY(w.isReadOnly());
        QVERIFY(w.pageControl()->isVisible());
        // In read-only mode the Options tab is hidden and is never the current tab.
        QVERIFY(!w.pageControl()->isTabVisible(TMainForm::Setup));
        QVERIFY(w.pageControl()->currentIndex() != TMainForm::Setup);

        // Only a new lock and the password end it.
        w.findChild<QToolButton*>("SpeedButton_MINIMIZE")->click();
        QVERIFY(w.isLocked());
        w.trayClick();
        QTRY_VERIFY(w.isVisible());
        QVERIFY(covered(w));
        type(w, "pw");
        QVERIFY(!covered(w));
        QVERIFY(!w.isReadOnly());
        QVERIFY(w.pageControl()->isTabVisible(TMainForm::Setup));
    }

    // Read-only access cannot switch the time alarm off: ending asks nothing.
    void readOnlyEndsWithoutTheAlarmQuestion_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << true;
        QTest::newRow("unlocked") << false;
    }
    void readOnlyEndsWithoutTheAlarmQuestion()
    {
        QFETCH(bool, readOnly);
        // timecheck = "Y" turns on the time alarm, whose question the unlocked exit asks.
        TMainForm& w = r->shown(lockedRow(lock::hashPassword("pw"), true) + ", timecheck = \"Y\"");
        if (readOnly)
            w.lockPanel()->findChild<QPushButton*>("SpeedButton_SolaLettura")->click();
        else
            type(w, "pw");
        QVERIFY(!w.isLocked());
        QSignalSpy quit(&w, &TMainForm::quitRequested);
        // With nothing queued, the prompter answers No. An unlocked exit asks once and stays open;
        // a read-only exit asks nothing and requests quit.
        w.findChild<QToolButton*>("SpeedButtonEXIT")->click(); // "No" to any question
        QCOMPARE(quit.count(), readOnly ? 1 : 0);
        QCOMPARE(r->prompter.shown.size(), readOnly ? 0 : 1);
    }

    // An automatic look-ahead only says that something is coming while the
    // window is locked; the unlock brings the listing it held back.
    void lookAheadListsAfterTheUnlock()
    {
        // The settings row is changed before any window exists, turning on an automatic look-ahead
        // of 5 days with the lock on.
        r->preset({"UPDATE CRset63 SET " + lockedRow(lock::hashPassword("pw")) +
                   ", futuro_flag = true, futuro_days = 5"});
        // The archive is opened directly to add a task due in two days with anticipa = "Y". It is
        // closed again so that the window opens it itself.
        r->db.open(r->dir.filePath("myarcs/coarc.abs"));
        {
            store::Query q(r->db);
            q.setSql({"INSERT INTO CRarc66 (id, flag, datefull, orario, sospeso, flagscad, "
                      "flagfatto, fatto, anticipa) values (\"Exam\", \"O\", :d, \"10:00\", "
                      "\"N\", \"N\", \"N\", :never, \"Y\")"});
            q.setDate("d", r->clock.today().addDays(2));
            q.setDate("never", r->clock.today().addDays(-150000));
            q.execSql();
        }
        r->db.close();
        TMainForm& w = r->make();
        QVERIFY(!w.formCreate({}));
        // Joins, one per line, the text of every label on all visible top-level windows.
        const auto shownTexts = [] {
            QStringList texts;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible())
                    for (QLabel* label : top->findChildren<QLabel*>())
                        texts << label->text();
            return texts.join(u'\n');
        };
        // While locked, only the generic notice shows, the task's name stays hidden, and the
        // look-ahead keeps its listing pending.
        QTRY_VERIFY(shownTexts().contains("Important task incoming!"));
        QVERIFY(!shownTexts().contains("Exam"));
        QVERIFY(w.reminders()->lookAhead().pendingAfterUnlock());
        type(w, "pw");
        QVERIFY(!covered(w));
        QTRY_VERIFY(shownTexts().contains("Exam"));
        // The listing counts the 2 days to the task inserted above.
        QVERIFY(shownTexts().contains("I inform you that left 2 days"));
        QVERIFY(!w.reminders()->lookAhead().pendingAfterUnlock());
    }

    void everyAppearanceLocks()
    {
        TMainForm& w = r->shown(lockedRow(lock::hashPassword("pw")));
        type(w, "pw");
        QVERIFY(!covered(w));
        // Hiding the window and bringing it back from the tray must lock it again and put the
        // focus on the password field.
        w.hide();
        w.trayClick();
        QTRY_VERIFY(w.isVisible());
        QVERIFY(covered(w));
        QCOMPARE(w.focusWidget(), lockField(w));
    }
};

QTEST_MAIN(TestWindowLock)
#include "tst_windowlock.moc"

/*
 * Checks which window owns the dialogs QtPrompter opens and in which folder its file dialogs
 * start. Each prompter call runs a modal dialog and blocks, so every test first arms
 * closeNextDialog. Its zero-delay timer fires inside that modal loop, records the dialog's parent,
 * stay-on-top flag, folder and typed name into a Seen, then rejects the dialog so the call
 * returns. init points HOME at a temporary folder, so the fallback to home can be compared with a
 * known path.
 */
#include "platform/qt/dialogowner.h"
#include "platform/qt/qtprompter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using platform::Prompter;
using platform::QtPrompter;

class TestQtPrompter final : public QObject
{
    Q_OBJECT
private:
    // What the dialog that opens next looked like, then closes it.
    struct Seen
    {
        QWidget* owner = nullptr;
        bool staysOnTop = false;
        QString folder;
        QString name;
    };

    // The lambda holds `seen` by reference, so the caller's Seen must outlive the dialog it waits
    // for.
    static void closeNextDialog(Seen& seen)
    {
        QTimer::singleShot(0, [&seen] {
            QWidget* dialog = QApplication::activeModalWidget();
            // The timer can fire before the prompter has shown its dialog; arming a new zero-delay
            // timer keeps looking until one is modal.
            if (!dialog)
                return closeNextDialog(seen);
            seen.owner = dialog->parentWidget();
            seen.staysOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                seen.folder = files->directory().absolutePath();
                // When no child by that name is found, seen.name keeps whatever an earlier dialog
                // left in it.
                if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    seen.name = name->text();
            }
            // Rejecting cancels the dialog, so the blocked prompter call returns and the test goes
            // on.
            static_cast<QDialog*>(dialog)->reject();
        });
    }

private slots:
    // init runs before every test function, so each one starts with HOME at the temporary folder.
    void init() { qputenv("HOME", m_home.path().toUtf8()); }

    // Each row's number picks one case of the switch in askedFrom.
    void askedFrom_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("message") << 0;
        QTest::newRow("question") << 1;
        QTest::newRow("file to open") << 2;
        QTest::newRow("colour") << 3;
    }

    // A message asked from a stay-on-top dialog opens on top of that dialog,
    // not behind it under the main window.
    void askedFrom()
    {
        QFETCH(int, what);
        QWidget mainWindow;
        mainWindow.show();
        QDialog taskDialog(&mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint);
        taskDialog.setModal(true);
        taskDialog.show();
        taskDialog.activateWindow();
        // The prompter can only see taskDialog in front once it is the active modal widget;
        // QTRY_COMPARE waits for the window system to get there.
        QTRY_COMPARE(QApplication::activeModalWidget(), &taskDialog);

        QtPrompter prompter(&mainWindow);
        Seen seen;
        // Armed before the call, because the call does not return until the dialog is closed.
        closeNextDialog(seen);
        switch (what) {
        case 0: prompter.tell(QStringLiteral("Saved"), Prompter::Kind::Information, {}); break;
        case 1: prompter.ask(QStringLiteral("Sure?"), Prompter::Kind::Question, {}); break;
        case 2: prompter.openFileName(QStringLiteral("Open"), m_home.path(), {}); break;
        case 3: prompter.colour(0x123456); break;
        }
        QCOMPARE(seen.owner, &taskDialog);
        QVERIFY(seen.staysOnTop);
    }

    // Without a dialog in front the main window owns what is asked.
    void askedFromTheMainWindow()
    {
        QWidget mainWindow;
        // The main window is never shown here, yet it is still expected to own the message.
        QtPrompter prompter(&mainWindow);
        Seen seen;
        closeNextDialog(seen);
        prompter.tell(QStringLiteral("Saved"), Prompter::Kind::Information, {});
        QCOMPARE(seen.owner, &mainWindow);
        QVERIFY(!seen.staysOnTop);
    }

    // A folder that does not exist (a desktop without a Desktop folder)
    // starts the dialog in the home folder with an empty name.
    void missingFolderStartsAtHome()
    {
        QtPrompter prompter;
        Seen seen;
        closeNextDialog(seen);
        prompter.openFileName(QStringLiteral("Open"), m_home.filePath(QStringLiteral("Desktop")),
                              QStringLiteral("Backup (*.abs)"));
        QCOMPARE(seen.folder, QDir(m_home.path()).absolutePath());
        QCOMPARE(seen.name, QString());

        // The same Seen is reused; the second dialog overwrites its folder, and its name if the
        // name field is found.
        closeNextDialog(seen);
        prompter.saveFile(QStringLiteral("Save"),
                          m_home.filePath(QStringLiteral("Desktop/coarc.abs")), {});
        QCOMPARE(seen.folder, QDir(m_home.path()).absolutePath());
        QCOMPARE(seen.name, QStringLiteral("coarc.abs"));
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestQtPrompter)
#include "tst_qtprompter.moc"

/*
 * Checks that a database error thrown inside an event-loop handler (a timer, a button click, a
 * task dialog's save buttons) is caught by app::Application and shown once as a warning through a
 * test prompter. Each test gets a fresh DialogFixture whose prompter is installed in init and
 * removed in cleanup. The handler's work stops, but the dialog stays open with what was typed, and
 * the same press works once writes are allowed again. main builds an app::Application because the
 * report belongs to that class.
 */
#include "../calendar/ui/dialogs/dialogfixture.h"
#include "app/application.h"
#include "../postedevents.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace calendar::ui;

namespace {

app::Application& application()
{
    // The cast holds only because main constructs an app::Application.
    return *static_cast<app::Application*>(QCoreApplication::instance());
}

// A statement the engine refuses, as a damaged or changed archive makes it.
void readMissingTable(store::Database& db)
{
    store::Query q(db);
    q.setSql({QStringLiteral("SELECT * FROM Missing")});
    // Nothing here catches the engine's error; it travels up to whatever called the handler.
    q.open();
}

} // namespace

// The event loop's error report: an engine error nobody caught ends only the
// operation that raised it, is told through the prompter, and the program
// goes on.
class TestErrorBarrier final : public QObject
{
    Q_OBJECT

    DialogFixture* m_fixture = nullptr;

private slots:
    void init()
    {
        m_fixture = new DialogFixture;
        application().setPrompter(&m_fixture->prompter);
    }
    void cleanup()
    {
        // The prompter is removed before the fixture that owns it is deleted, so the application
        // never keeps a pointer to a destroyed object.
        application().setPrompter(nullptr);
        delete m_fixture;
    }

    void errorFromATimerIsReported()
    {
        DialogFixture& f = *m_fixture;
        // The zero-delay timer runs the read from the event loop, where the error barrier sits,
        // not inside this test function.
        QTimer::singleShot(0, [&f] { readMissingTable(f.db); });
        QTRY_COMPARE(f.prompter.shown.size(), 1);
        // Told once: whatever the report queued has run.
        QVERIFY(testsupport::deliverPostedEvents());
        QCOMPARE(f.prompter.shown.size(), 1);
        QVERIFY2(f.prompter.shown.at(0).text.startsWith("EDatabaseError: no such table: Missing"),
                 qPrintable(f.prompter.shown.at(0).text));
        QCOMPARE(f.prompter.shown.at(0).kind, platform::Prompter::Kind::Warning);
    }

    void errorFromAClickIsReportedEachTime()
    {
        DialogFixture& f = *m_fixture;
        QPushButton button("Read");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            readMissingTable(f.db);
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(f.prompter.shown.size(), 2);
        // The button is not left held down after the error broke into its click.
        QVERIFY(!button.isDown());
    }

    void failingWriteKeepsTheTypedText_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Insert") << "SpeedButtonAdd";
        QTest::newRow("Insert and close") << "SpeedButtonAddClose";
        QTest::newRow("Modify") << "SpeedButtonMod";
    }
    void failingWriteKeepsTheTypedText()
    {
        QFETCH(QString, button);
        DialogFixture& f = *m_fixture;
        // Modify opens the stored task; the other buttons open a new "O" dialog. Either way
        // exactly one task is stored beforehand.
        const bool modify = button == "SpeedButtonMod";
        const qint64 key = f.add("O", draftOn(f.shown, "Dentist"));
        auto d = modify ? f.modifyDialog(key) : f.newDialog("O");
        d->show();
        QSignalSpy saved(d.get(), &TaskDialog::taskSaved);
        auto* description = child<QLineEdit>(d.get(), "Edit_id");
        auto* note = child<QPlainTextEdit>(d.get(), "Memo");
        description->setText("Dentist at ten");
        note->setPlainText("bring the card");

        // The archive refuses every change from now on.
        store::Query refuse(f.db);
        refuse.setSql({"PRAGMA query_only = 1"});
        refuse.execSql();
        QTest::mouseClick(child<QPushButton>(d.get(), button), Qt::LeftButton);

        QCOMPARE(f.prompter.shown.size(), 1);
        QVERIFY2(f.prompter.shown.at(0).text.startsWith("EDatabaseError: "),
                 qPrintable(f.prompter.shown.at(0).text));
        QCOMPARE(saved.count(), 0);
        QVERIFY(d->isVisible());
        QCOMPARE(description->text(), "Dentist at ten");
        QCOMPARE(note->toPlainText(), "bring the card");
        // The stored task keeps its old description, and the count below shows no row was added.
        QCOMPARE(f.row(key)->fieldByName("id").asString(), "Dentist");
        QCOMPARE(f.taskCount(), 1);

        // Once the archive takes changes again, the same press saves.
        refuse.setSql({"PRAGMA query_only = 0"});
        refuse.execSql();
        QTest::mouseClick(child<QPushButton>(d.get(), button), Qt::LeftButton);
        QCOMPARE(saved.count(), 1);
        // The second argument of taskSaved is the saved task's key, used to read back its note.
        QCOMPARE(f.row(saved.at(0).at(1).toLongLong())->fieldByName("note").asString(),
                 "bring the card");
        // The successful save adds no message.
        QCOMPARE(f.prompter.shown.size(), 1);
    }
};

int main(int argc, char* argv[])
{
    app::Application app(argc, argv);
    TestErrorBarrier test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorbarrier.moc"

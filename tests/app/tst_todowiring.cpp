// The To Do tab inside the window: an entry's link looks its contacts up in
// the Contacts tab, by name or company first and by group when no name
// holds it; the list menu and the "To-Do" counter open the New dialog.
#include "app/application.h"
#include "app/mainwindow.h"
#include "mainwindowrig.h"
#include "todo/ui/tododialog.h"
#include "todo/ui/todotab.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>

using app::TMainForm;

namespace {

// The running application cast to app::Application; main below creates it as that type, so the
// cast holds in this test.
app::Application& application()
{
    return *static_cast<app::Application*>(QCoreApplication::instance());
}

// Runs `sql` through a connection of its own, as another program would.
void otherProgram(MainWindowRig& r, const char* sql)
{
    // Opens the archive file directly with SQLite rather than through store::Query, and closes it
    // before checking the result, so a failed statement leaves no connection open.
    sqlite3* raw = nullptr;
    const QByteArray path = r.dir.filePath(QStringLiteral("myarcs/coarc.abs")).toUtf8();
    QCOMPARE(sqlite3_open(path.constData(), &raw), SQLITE_OK);
    const int result = sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    QCOMPARE(result, SQLITE_OK);
}

// Reads the id column of every to-do row in codtod order; the dialog's Edit_id field writes this
// column.
QStringList descriptions(MainWindowRig& r)
{
    store::Query q(r.db);
    q.setSql({"SELECT * FROM CRtod63 ORDER BY codtod"});
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.fieldByName("id").asString();
    return out;
}

} // namespace

class TestToDoWiring final : public QObject
{
    Q_OBJECT
private slots:
    void linkListsItsContacts_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("listed");
        // "Ann" is held by two names; "Clients:Friends" is held by no name, so the group lists its
        // two members instead.
        QTest::newRow("names") << "Ann" << QStringList{"Anna Rossi", "Annette Bianchi"};
        QTest::newRow("a group when no name holds it")
            << "Clients:Friends" << QStringList{"Anna Rossi", "Carlo Verdi"};
    }

    void linkListsItsContacts()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, listed);
        MainWindowRig r;
        // The contacts and the Call entry carrying the row's link are preset in the archive before
        // the window first shows.
        r.preset({"INSERT INTO CRcon63 (ragsoc, company, gruppo) VALUES (\"Anna Rossi\", \"\", "
                  "\"Clients:Friends\")",
                  "INSERT INTO CRcon63 (ragsoc, company, gruppo) VALUES (\"Annette Bianchi\", "
                  "\"\", \"Work\")",
                  "INSERT INTO CRcon63 (ragsoc, company, gruppo) VALUES (\"Carlo Verdi\", \"\", "
                  "\"Clients:Friends\")",
                  "INSERT INTO CRtod63 (id, priority, flag, percento, ricerca) VALUES (\"Call\", "
                  "5, \"No\", 0, \"" +
                      link + "\")"});
        TMainForm& w = r.shown();
        w.pageControl()->setCurrentIndex(TMainForm::ToDo);
        QStringList offered;
        // The link menu runs modally from the click below, so this zero timer sees it open. It
        // records every visible entry other than separators and Cancel, makes each one active, and
        // Return then picks the last one.
        QTimer::singleShot(0, this, [&] {
            auto* menu = w.toDo()->findChild<QMenu*>("PopupMenuAllegatoToDo");
            for (QAction* a : menu->actions()) {
                if (a->isVisible() && !a->isSeparator() && a->text() != "Cancel") {
                    offered << a->text();
                    menu->setActiveAction(a);
                }
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        w.toDo()->findChild<QToolButton*>("SpeedButtonAllegatoToDo")->click();
        // Only the part after the last colon is offered: lastIndexOf gives -1 for "Ann", so mid(0)
        // keeps "Ann", and "Clients:Friends" becomes "Friends".
        QCOMPARE(offered, QStringList{link.mid(link.lastIndexOf(':') + 1)});
        // Picking the entry switches to the Contacts tab, whose grid lists the matching names in
        // its first column.
        QCOMPARE(w.pageControl()->currentIndex(), int(TMainForm::Contacts));
        const QAbstractItemModel* contacts = w.findChild<QTableView*>("DBGrid_Contact")->model();
        QStringList names;
        for (int row = 0; row < contacts->rowCount(); ++row)
            names << contacts->index(row, 0).data().toString();
        QCOMPARE(names, listed);
    }

    void counterOpensTheNewDialog()
    {
        MainWindowRig r;
        TMainForm& w = r.shown();
        QString opened;
        // Fires once the label's click has opened a modal; it records that modal's object name, or
        // "nothing", and closes it.
        QTimer::singleShot(0, this, [&opened] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal ? modal->objectName() : QStringLiteral("nothing");
            if (modal)
                modal->close();
        });
        QWidget* label = w.findChild<QWidget*>("Label_Conteggio_Lista");
        QVERIFY(label && label->isEnabled());
        QTest::mouseClick(label, Qt::LeftButton);
        QTRY_COMPARE(opened, QStringLiteral("AggToDoForm"));
    }
    // An entry and its group are one save: when the group cannot be written
    // the entry is not written either, the dialog stays open with what was
    // typed, and the same press, once the archive takes groups again, saves
    // once. Engine errors reach the event loop's error report.
    void refusedGroupSavesNoEntry_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Insert") << "BitBtnInsert";
        QTest::newRow("Insert and close") << "BitBtnInsertClose";
        QTest::newRow("Modify") << "BitBtnModify";
    }
    void refusedGroupSavesNoEntry()
    {
        QFETCH(QString, button);
        const bool modify = button == "BitBtnModify";
        MainWindowRig r;
        // The application's prompter is pointed at the scripted one, so the engine error reported
        // through the event loop lands in r.prompter; the scope guard sets it back to null when
        // the test leaves, even on failure.
        application().setPrompter(&r.prompter);
        const auto forget = qScopeGuard([] { application().setPrompter(nullptr); });
        r.preset({"INSERT INTO CRtod63 (id, priority, flag, percento) VALUES (\"Call\", 5, "
                  "\"No\", 0)"});
        TMainForm& w = r.shown();
        w.pageControl()->setCurrentIndex(TMainForm::ToDo);
        // A trigger made through another connection makes every insert into the groups table abort
        // with "no groups".
        otherProgram(r, "CREATE TRIGGER refuse BEFORE INSERT ON CRcat80 "
                        "BEGIN SELECT RAISE(ABORT, 'no groups'); END");
        bool stayedOpen = false;
        bool typedKept = false;
        QStringList afterRefusal;
        // Runs inside the dialog's modal loop: it types a description and a new group, presses the
        // row's button, records what is left after the refusal, drops the trigger and presses the
        // same button again.
        QTimer::singleShot(0, this, [&] {
            // Whatever fails below, the dialog does not stay open.
            const auto close = qScopeGuard([] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            auto* d = qobject_cast<todo::ui::ToDoDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            auto* description = d->findChild<QLineEdit*>("Edit_id");
            QVERIFY(description);
            description->setText("Garden plan");
            d->findChild<QComboBox*>("ComboBox_List_Group")->setEditText("Garden");
            auto* save = d->findChild<QPushButton*>(button);
            QVERIFY(save);
            QTest::mouseClick(save, Qt::LeftButton);
            stayedOpen = d->isVisible();
            typedKept = description->text() == "Garden plan";
            // Read while the dialog is still open, to show that the refused press wrote no entry.
            afterRefusal = descriptions(r);
            otherProgram(r, "DROP TRIGGER refuse");
            QTest::mouseClick(save, Qt::LeftButton);
        });
        QTest::mouseClick(
            w.toDo()->findChild<QToolButton*>(modify ? "SpeedButtonModToDo" : "SpeedButtonAggToDo"),
            Qt::LeftButton);
        QVERIFY(stayedOpen);
        QVERIFY(typedKept);
        // The refused press reports its engine error as the only message; the second press adds
        // none.
        QCOMPARE(r.prompter.shown.size(), 1);
        QCOMPARE(r.prompter.shown.at(0).text, "EConstraintError: no groups");
        QCOMPARE(afterRefusal, QStringList{"Call"});
        // Modify replaces the Call entry's text, while both insert buttons add a new entry beside
        // it.
        QCOMPARE(descriptions(r),
                 modify ? QStringList{"Garden plan"} : (QStringList{"Call", "Garden plan"}));
        store::Query groups(r.db);
        groups.setSql({"SELECT COUNT(*) AS n FROM CRcat80 WHERE sezione = \"L\" AND "
                       "id = \"Garden\""});
        groups.open();
        // Exactly one Garden group in section L: the successful press wrote the group once, and
        // the refused press left none behind.
        QCOMPARE(groups.fieldByName("n").asInteger(), 1);
    }
};

// A main of its own, so the test runs under app::Application, which application() casts to and
// whose prompter receives the engine errors.
int main(int argc, char* argv[])
{
    app::Application app(argc, argv);
    TestToDoWiring test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_todowiring.moc"

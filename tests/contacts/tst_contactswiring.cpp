// The Contacts tab inside the real window: it is loaded at start-up, counts
// itself on the daily view's "Entries" page and answers the Today tab's
// "Find".
#include "calendar/ui/today/todayview.h"
#include "contacts/ui/contactspage.h"
#include "mainwindowrig.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using app::TMainForm;

namespace {

// Reads column 0 of every row the grid's model currently holds, in row order, so a comparison sees
// the list exactly as the table shows it after any search or group filter. The page must hold a
// table view named DBGrid_Contact.
QStringList listed(const contacts::ui::ContactsPage& page)
{
    const auto* grid = page.findChild<QTableView*>(QStringLiteral("DBGrid_Contact"));
    QStringList out;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        out << grid->model()->index(row, 0).data().toString();
    return out;
}

// Runs `answer` on the modal dialog named `name` once it is up, looking for
// it for half a minute at most.
void whenModalOpens(const QString& name, std::function<void(QWidget*)> answer, int tries = 6000)
{
    // Each try waits 5 ms and then looks at the active modal widget. A modal with another name
    // keeps it waiting. Re-arming itself 6000 times gives about 6000 × 5 ms = 30 s. Callers must
    // arm it before the call that opens the dialog, because that call blocks in the dialog's own
    // event loop; the timer fires inside that loop.
    QTimer::singleShot(5, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name)
            answer(modal);
        else if (tries > 0)
            whenModalOpens(name, answer, tries - 1);
    });
}

// Matches the action text exactly, including any accelerator ampersand, and returns the first
// match or nullptr. Callers call through the result without checking it, so the caption must be
// exact.
QAction* menuEntry(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == caption)
            return a;
    }
    return nullptr;
}

} // namespace

// Each test function, and each data row, runs against a new window rig holding the three preset
// contacts.
class TestContactsWiring final : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowRig> r;

private slots:
    void init()
    {
        r = std::make_unique<MainWindowRig>();
        // Three contacts, two of them in one group, give the counts the tests expect: three at
        // start-up, and two when a search falls back to that group.
        r->preset({"INSERT INTO CRcon63 (ragsoc, gruppo) VALUES (\"Anna Rossi\", \"Work\")",
                   "INSERT INTO CRcon63 (ragsoc, gruppo) VALUES (\"Bruno\", \"Friends\")",
                   "INSERT INTO CRcon63 (ragsoc, gruppo) VALUES (\"Carla\", \"Friends\")"});
    }
    // Dropping the rig after each test keeps one test's selection and filters out of the next.
    void cleanup() { r.reset(); }

    void loadedAndCountedAtStartUp()
    {
        TMainForm& w = r->shown();
        // Nothing is clicked before these checks, so the list and the counter label must both be
        // filled while the window starts.
        QCOMPARE(listed(*w.contactsPage()), (QStringList{"Anna Rossi", "Bruno", "Carla"}));
        QCOMPARE(w.findChild<QLabel*>("Label_Conteggio_Contatti")->text(), "Contacts: 3");
    }

    void findLooksForTheNameThenTheGroup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<QString>("group");
        QTest::newRow("a name") << "anna" << QStringList{"Anna Rossi"} << "";
        // Worked case: "friend" matches no contact's name, so Find falls back to the group: both
        // members of that group are listed and the key shows in the group box. "zeta" matches
        // neither, so the list is empty but the group box still holds the key.
        QTest::newRow("a group") << "friend" << QStringList{"Bruno", "Carla"} << "friend";
        QTest::newRow("nobody") << "zeta" << QStringList() << "zeta";
    }
    void findLooksForTheNameThenTheGroup()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, contacts);
        QFETCH(QString, group);
        TMainForm& w = r->shown();
        // The search kind is moved away from 0 first, so the last check proves that Find resets
        // it.
        w.contactsPage()->findChild<QComboBox*>("ComboBox_KindFindContact")->setCurrentIndex(4);
        // Emitting the Today tab's signal directly stands in for typing in its Find box.
        emit w.today()->findContactRequested(key);
        QCOMPARE(w.pageControl()->currentIndex(), int(TMainForm::Contacts));
        QCOMPARE(listed(*w.contactsPage()), contacts);
        QCOMPARE(w.contactsPage()->findChild<QComboBox*>("ComboBox_Contact_Group")->currentText(),
                 group);
        QCOMPARE(
            w.contactsPage()->findChild<QComboBox*>("ComboBox_KindFindContact")->currentIndex(), 0);
    }

    // Walking the contacts draws their cards; a New Yearly opened from the
    // card afterwards is about the contact, not its birthday: only the
    // Modify Contact dialog links a new yearly task to a contact.
    void quickTaskIsAboutTheContactNotItsBirthday()
    {
        TMainForm& w = r->shown();
        w.pageControl()->setCurrentIndex(TMainForm::Contacts);
        contacts::ui::ContactsPage& page = *w.contactsPage();
        // Drawing the cards of rows 0, 1, 2 and then 1 again leaves the second contact's card as
        // the last one drawn. Its name, not a birthday text, must fill the Yearly dialog.
        for (int row : {0, 1, 2, 1}) {
            page.selectRow(row);
            page.drawCardNow();
        }
        QString description;
        whenModalOpens("AggYearForm", [&](QWidget* d) {
            description = d->findChild<QLineEdit*>("Edit_id")->text();
            // Rejecting the dialog closes it without writing a task.
            static_cast<QDialog*>(d)->reject();
        });
        auto* quick = page.findChild<QMenu*>("PopupMenuAppRapido");
        menuEntry(quick, "Yearly")->trigger();
        QCOMPARE(description, "Bruno");
    }

    void newContactFromTheMenusAndTheTab_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("Insert button") << "button";
        QTest::newRow("list menu") << "menu";
    }
    void newContactFromTheMenusAndTheTab()
    {
        QFETCH(QString, from);
        TMainForm& w = r->shown();
        w.pageControl()->setCurrentIndex(TMainForm::Contacts);
        bool opened = false;
        whenModalOpens("AggConForm", [&](QWidget* d) {
            opened = true;
            static_cast<QDialog*>(d)->reject();
        });
        if (from == "button") {
            w.contactsPage()->findChild<QToolButton*>("SpeedButton_AddContact")->click();
        } else {
            auto* menu = w.findChild<QMenu*>("PopupMenuTabelle");
            // The table menu's Insert entry carries a submenu, and Contact is one of its entries.
            QMenu* insert = menuEntry(menu, "Insert")->menu();
            menuEntry(insert, "Contact")->trigger();
        }
        QVERIFY(opened);
    }

    void modifyReturnsToTheContact()
    {
        TMainForm& w = r->shown();
        w.pageControl()->setCurrentIndex(TMainForm::Contacts);
        contacts::ui::ContactsPage& page = *w.contactsPage();
        page.selectRow(2);
        bool opened = false;
        whenModalOpens("ModConForm", [&](QWidget* d) {
            opened = true;
            // Accepting saves the contact, so the list may reload. The check after it proves that
            // the selection comes back to the same contact, the third preset row.
            static_cast<QDialog*>(d)->accept();
        });
        page.findChild<QToolButton*>("SpeedButtonModContact")->click();
        QVERIFY(opened);
        QCOMPARE(page.selectedContact().ragsoc, "Carla");
    }
};

QTEST_MAIN(TestContactsWiring)
#include "tst_contactswiring.moc"

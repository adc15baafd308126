// The Contacts tab as the user meets it: searching, the order menu, the
// card and its links, delete with the birthday question, the card toggle,
// the column layout and the narrow list.
#include "contacts/ui/contactcard.h"
#include "contactsfixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using contacts::ui::ContactsPage;

namespace {

// Finds the menu by object name through the fixture and returns the action whose caption matches
// exactly. qFatal ends the run when none matches, so the final return is never reached.
QAction* entry(const QWidget& page, const char* menu, const QString& caption)
{
    for (QAction* a : ContactsFixture::find<QMenu>(page, menu)->actions()) {
        if (a->text() == caption)
            return a;
    }
    qFatal("no entry");
    return nullptr;
}

} // namespace

class TestContactsPage final : public QObject
{
    Q_OBJECT
private slots:
    void searchFieldsAndCounter()
    {
        ContactsFixture f;
        f.addContact("Anna", {{"email", "anna@x.it"}});
        f.addContact("bruno", {{"email", ""}});
        f.addContact("Carla");
        auto page = f.page();
        QSignalSpy counted(page.get(), &ContactsPage::sectionCounted);
        auto* counter = ContactsFixture::find<QLabel>(*page, "Panel_FullName");
        QCOMPARE(ContactsFixture::listed(*page), (QStringList{"Anna", "bruno", "Carla"}));
        // With no filter, the counter shows only the total, padded with three blanks.
        QCOMPARE(counter->text(), QString("3   "));

        // The search is case-insensitive: "ANN" keeps Anna.
        ContactsFixture::find<QLineEdit>(*page, "Edit_ragsoc")->setText("ANN");
        QCOMPARE(ContactsFixture::listed(*page), QStringList{"Anna"});
        // Once filtered, the counter reads "shown / total".
        QCOMPARE(counter->text(), QString("1 / 3   "));
        // sectionCounted reports the total, not the filtered count.
        QCOMPARE(counted.last(), (QVariantList{"Label_Conteggio_Contatti", "Contacts: 3"}));

        auto* isNull = ContactsFixture::find<QToolButton>(*page, "SpeedButtonCampoVuoto");
        // The search field is switched to E-mail before the null button is pressed. The filter
        // then lists both bruno, whose e-mail is empty, and Carla, who has none, so an empty
        // string counts as null here.
        ContactsFixture::find<QComboBox>(*page, "ComboBox_KindFindContact")
            ->setCurrentText("E-mail");
        isNull->click();
        QCOMPARE(ContactsFixture::find<QLineEdit>(*page, "Edit_ragsoc")->text(), "[ IS NULL ]");
        // The null button disables itself while its marker is in the search box.
        QVERIFY(!isNull->isEnabled());
        QCOMPARE(ContactsFixture::listed(*page), (QStringList{"bruno", "Carla"}));

        ContactsFixture::find<QComboBox>(*page, "ComboBox_KindFindContact")->setCurrentIndex(0);
        // Back on the first search field, clearing the name removes the marker, lists all three
        // again and enables the null button.
        ContactsFixture::find<QToolButton>(*page, "SpeedButtonClearName")->click();
        QCOMPARE(ContactsFixture::listed(*page).size(), 3);
        QVERIFY(isNull->isEnabled());
    }

    void groupFieldFiltersAndFindsContactsWithoutGroup()
    {
        ContactsFixture f;
        f.addContact("Anna", {{"gruppo", "My \"VIP\""}});
        f.addContact("bruno", {{"gruppo", ""}});
        auto page = f.page();
        auto* group = ContactsFixture::find<QComboBox>(*page, "ComboBox_Contact_Group");
        // Substring match on the group, case-insensitive and with the quote taken literally:
        // "\"vip" finds My "VIP".
        group->setEditText("\"vip");
        QCOMPARE(ContactsFixture::listed(*page), QStringList{"Anna"});
        // The empty-group button puts the null marker in the combo. It lists bruno, whose group is
        // an empty string.
        ContactsFixture::find<QToolButton>(*page, "SpeedButtonGruppoVuoto")->click();
        QCOMPARE(group->currentText(), "[ IS NULL ]");
        QCOMPARE(ContactsFixture::listed(*page), QStringList{"bruno"});
    }

    void orderMenu()
    {
        ContactsFixture f;
        for (const char* name : {"bea", "Ada", "carl"})
            f.addContact(QString::fromLatin1(name));
        auto page = f.page();
        entry(*page, "PopupMenuOrderContact", "Alphabetical DESC")->trigger();
        QCOMPARE(ContactsFixture::listed(*page), (QStringList{"carl", "bea", "Ada"}));
        entry(*page, "PopupMenuOrderContact", "Creation ASC")->trigger();
        // Creation order follows addContact: bea, Ada, carl.
        QCOMPARE(ContactsFixture::listed(*page), (QStringList{"bea", "Ada", "carl"}));
        entry(*page, "PopupMenuOrderContact", "Creation DESC")->trigger();
        QCOMPARE(ContactsFixture::listed(*page), (QStringList{"carl", "Ada", "bea"}));
        entry(*page, "PopupMenuOrderContact", "Alphabetical ASC")->trigger();
        QCOMPARE(ContactsFixture::listed(*page), (QStringList{"Ada", "bea", "carl"}));
    }

    void cardFollowsTheSelection()
    {
        ContactsFixture f;
        // A 40-character name, and an address with blanks, '#' and '&', check the card's
        // truncation and the encoding of the map link.
        const qint64 anna = f.addContact(
            QString(40, u'A'), {{"company", "Acme"}, {"indirizzo", "Via Roma 1 #4 & Co"}});
        f.addContact("Bruno");
        f.addBirthday(anna, "Birthday of Anna", QDate(1980, 3, 14));
        auto page = f.page();
        ContactsPage& p = *page;
        page->selectRow(0);
        // The card waits for the selection to settle.
        QTRY_COMPARE(ContactsFixture::find<QLabel>(p, "Label_Card_Name")->text(),
                     QString(26, u'A') + "...");
        QCOMPARE(ContactsFixture::find<QLineEdit>(p, "DBEdit_Card_company")->text(), "Acme");
        // The birthday panel shows because a birthday task is linked to Anna's contact id.
        QVERIFY(!ContactsFixture::find<QWidget>(p, "Panel_Birthday")->isHidden());
        QVERIFY(!ContactsFixture::find<QLabel>(p, "Label_Birthday")->text().isEmpty());
        auto* map = ContactsFixture::find<QToolButton>(p, "SpeedButtonGoMap");
        QVERIFY(map->isEnabled());
        map->click();
        // The map link percent-encodes the blanks, '#' and '&' of the address.
        QVERIFY(f.desktop.opened.last().contains("Via%20Roma%201%20%234%20%26%20Co"));
        ContactsFixture::find<QToolButton>(p, "SpeedButton_spy")->click();
        // The search button puts the full, untruncated name after "#q=".
        QVERIFY(f.desktop.opened.last().endsWith("#q=" + QString(40, u'A')));

        page->selectRow(1);
        // drawCardNow draws the card at once instead of waiting as the QTRY above does.
        page->drawCardNow();
        // A short name is padded with three blanks, as the counter is.
        QCOMPARE(ContactsFixture::find<QLabel>(p, "Label_Card_Name")->text(), "Bruno   ");
        QVERIFY(ContactsFixture::find<QWidget>(p, "Panel_Birthday")->isHidden());
        // Bruno has no address and no e-mail, so Map and Mail turn off.
        QVERIFY(!map->isEnabled());
        QVERIFY(!ContactsFixture::find<QToolButton>(p, "SpeedButtonMailContact")->isEnabled());
    }

    void pictureShownWhenFound()
    {
        ContactsFixture f;
        const QString file = f.archive.folder.filePath("face.png");
        QImage face(40, 50, QImage::Format_RGB32);
        face.fill(Qt::red);
        QVERIFY(face.save(file));
        f.addContact("Anna", {{"foto", file}});
        // Bruno's photo path points at a file that was never written.
        f.addContact("Bruno", {{"foto", f.archive.folder.filePath("gone.png")}});
        auto page = f.page();
        auto* picture = ContactsFixture::find<QLabel>(*page, "Image_Contact");
        page->selectRow(0);
        page->drawCardNow();
        QVERIFY(!picture->isHidden());
        QVERIFY(!picture->pixmap().isNull());
        page->selectRow(1);
        page->drawCardNow();
        // A photo path whose file does not exist hides the picture label.
        QVERIFY(picture->isHidden());
    }

    void mailOpensOneAddressOrOffersAMenu_data()
    {
        // Per row: the e-mail field, the captions expected in the choice menu (empty when none
        // should appear), and the one URL that must end up opened.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("opened");
        QTest::newRow("one") << "a@x.it" << QStringList() << "mailto:a@x.it";
        QTest::newRow("two recipients in one mail")
            << "a@x.it;b@y.it" << QStringList() << "mailto:a@x.it;b@y.it";
        // A comma separates values. Each becomes a menu entry, and the test triggers the last one.
        QTest::newRow("two values")
            << "a@x.it, b@y.it" << QStringList{"a@x.it", "b@y.it"} << "mailto:b@y.it";
        // Any value with an "@" is a mail address, however unusual.
        QTest::newRow("umlaut") << "müller@example.de" << QStringList()
                                << "mailto:müller@example.de";
        QTest::newRow("no dot in the domain")
            << "info@localhost" << QStringList() << "mailto:info@localhost";
        QTest::newRow("leading blank") << " a@b.it" << QStringList() << "mailto:a@b.it";
        // Blanks around a semicolon are dropped, so the recipients still join into one mailto.
        QTest::newRow("recipients with a blank after the semicolon")
            << "a@b.it; c@d.it" << QStringList() << "mailto:a@b.it;c@d.it";
        // The semicolon list stays one entry, with its blanks removed, beside the comma-separated
        // value.
        QTest::newRow("a list among values")
            << "a@b.it ; c@d.it, e@f.it" << QStringList{"a@b.it;c@d.it", "e@f.it"}
            << "mailto:e@f.it";
    }
    void mailOpensOneAddressOrOffersAMenu()
    {
        QFETCH(QString, email);
        QFETCH(QStringList, menu);
        QFETCH(QString, opened);
        ContactsFixture f;
        f.addContact("Anna", {{"email", email}});
        auto page = f.page();
        page->drawCardNow();
        ContactsFixture::find<QToolButton>(*page, "SpeedButtonMailContact")->click();
        if (!menu.isEmpty()) {
            auto* popup = ContactsFixture::find<QMenu>(*page, "PopupMenuMail");
            QStringList captions;
            for (QAction* a : popup->actions())
                captions << a->text();
            QCOMPARE(captions, menu);
            // The last action is triggered so that exactly one URL is opened in every row.
            popup->actions().last()->trigger();
        }
        QCOMPARE(f.desktop.opened, QStringList{opened});
    }

    // "Attach" opens what the contact dialog stored: a file inside the
    // program's attachment folders is stored without that folder. One that
    // opens nowhere is told.
    void attachOpensFromTheAttachmentFolders()
    {
        ContactsFixture f;
        const QDir program(f.archive.folder.path());
        // The program folder is the archive folder, so the "allegati" tree created below lies
        // inside it.
        f.state.programFolder = program.path();
        QVERIFY(program.mkpath("allegati/letters"));
        QFile offer(program.filePath("allegati/letters/offer.txt"));
        QVERIFY(offer.open(QIODevice::WriteOnly));
        offer.close();
        // An open succeeds only for a path that exists, which makes "gone.txt" fail.
        f.desktop.opens = [](const QString& path) { return QFileInfo::exists(path); };
        // The stored path uses a backslash and omits "allegati". It must resolve to the real file
        // under the program folder.
        f.addContact("Anna", {{"allegato", "letters\\offer.txt"}, {"allegato2", "gone.txt"}});
        auto page = f.page();
        page->drawCardNow();
        auto* attach = ContactsFixture::find<QToolButton>(*page, "SpeedButton_ApriAllegato");
        QVERIFY(attach->isEnabled());
        attach->click();
        auto* menu = ContactsFixture::find<QMenu>(*page, "PopupMenuAllegatoContact");
        menu->findChild<QAction*>("Attach1")->trigger();
        QCOMPARE(f.desktop.opened.last(), program.filePath("allegati/letters/offer.txt"));
        QVERIFY(f.prompter.shown.isEmpty());

        menu->findChild<QAction*>("Attach2")->trigger();
        // A failed open is reported as a warning that names the stored value.
        QCOMPARE(f.prompter.shownTexts(), QStringList{"I can not open \"gone.txt\"."});
        QCOMPARE(f.prompter.shown.first().kind, platform::Prompter::Kind::Warning);
    }

    void deleteAsksAboutTheBirthday_data()
    {
        QTest::addColumn<bool>("deleteTask");
        QTest::newRow("keep the task") << false;
        QTest::newRow("delete the task") << true;
    }
    void deleteAsksAboutTheBirthday()
    {
        QFETCH(bool, deleteTask);
        ContactsFixture f;
        const qint64 anna = f.addContact("Anna");
        const qint64 bruno = f.addContact("Bruno");
        // Anna's own birthday is the first task by codimp, and the only one the delete may take.
        f.addBirthday(anna, "Birthday of Anna", QDate(1980, 3, 14));
        // What a delete of too much would take along: the other contact's
        // birthday, a yearly task of nobody, a task named like the contact.
        f.addBirthday(bruno, "Birthday of Bruno", QDate(1982, 7, 1));
        // A birthday linked to contact id 0, named exactly like Anna's.
        f.addBirthday(0, "Birthday of Anna", QDate(1975, 1, 2));
        const auto tasks = [&f] {
            store::Query q(f.archive.db);
            q.setSql({"SELECT flag, id, datefull, dayindex FROM CRarc66 ORDER BY codimp"});
            q.open();
            QStringList out;
            for (; !q.eof(); q.next())
                out << q.fieldByName("flag").asString() + ' ' + q.fieldByName("id").asString()
                           + ' ' + q.fieldByName("datefull").asDate().toString(Qt::ISODate) + ' '
                           + QString::number(q.fieldByName("dayindex").asInteger());
            return out;
        };
        QStringList left = tasks();
        QCOMPARE(left.size(), 3);
        auto page = f.page();
        QSignalSpy yearly(page.get(), &ContactsPage::yearlyChanged);
        page->selectRow(0);
        // The first answer confirms the delete. The second answers whether to delete the linked
        // task.
        f.prompter.answers << true << deleteTask;
        ContactsFixture::find<QToolButton>(*page, "SpeedButtonDelContact")->click();
        QCOMPARE(ContactsFixture::listed(*page), QStringList{"Bruno"});
        QVERIFY(f.prompter.shown.at(0).text.startsWith(" You are in order to eliminate \"Anna\""));
        QCOMPARE(f.prompter.shown.at(1).text, " Delete the linked task \"Birthday of Anna\"");
        // When the answer is yes, only Anna's first-created task goes. Bruno's and the one of id 0
        // stay in either case.
        if (deleteTask)
            left.removeFirst();
        QCOMPARE(tasks(), left);
        QCOMPARE(f.count("SELECT * FROM CRcon63 WHERE ragsoc = \"Bruno\""), 1);
        // yearlyChanged fires once whether or not the task is deleted.
        QCOMPARE(yearly.size(), 1);
    }

    void deleteMovesToTheRowBefore_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("selected");
        // Deleting A leaves B first. Deleting C (row 2) selects B, the row before. Deleting the
        // last, D, selects C.
        QTest::newRow("first") << 0 << "B";
        QTest::newRow("next to last") << 2 << "B";
        QTest::newRow("last") << 3 << "C";
    }
    void deleteMovesToTheRowBefore()
    {
        QFETCH(int, row);
        QFETCH(QString, selected);
        ContactsFixture f;
        for (const char* name : {"A", "B", "C", "D"})
            f.addContact(QString::fromLatin1(name));
        auto page = f.page();
        page->selectRow(row);
        f.prompter.answers << true;
        page->deleteSelected();
        QCOMPARE(page->selectedContact().ragsoc, selected);
        QCOMPARE(f.count("SELECT * FROM CRcon63"), 3);
    }

    void refusedDeleteKeepsTheContact()
    {
        ContactsFixture f;
        f.addContact("Anna");
        auto page = f.page();
        f.prompter.answers << false;
        page->deleteSelected();
        QCOMPARE(ContactsFixture::listed(*page), QStringList{"Anna"});
        // After a refused delete no birthday question follows, so only one prompt was shown.
        QCOMPARE(f.prompter.shown.size(), 1);
    }

    void cardToggleIsRemembered()
    {
        ContactsFixture f;
        f.addContact("Anna");
        auto page = f.page();
        page->show();
        auto* showCard = ContactsFixture::find<QToolButton>(*page, "SpeedButton_Scheda");
        QVERIFY(page->cardShown());
        QVERIFY(showCard->isHidden());
        // Closing the card shows the button that brings it back, shows the memo, and saves grid
        // mode as true.
        ContactsFixture::find<QToolButton>(*page, "SpeedButton_close_card")->click();
        QVERIFY(!page->cardShown());
        QVERIFY(!showCard->isHidden());
        QVERIFY(!ContactsFixture::find<QWidget>(*page, "DBMemo_Contact")->isHidden());
        QVERIFY(f.settings.gridMode());
        showCard->click();
        QVERIFY(page->cardShown());
        // Reopening the card saves grid mode back to false.
        QVERIFY(!f.settings.gridMode());

        // A page built later reads the saved grid mode and starts without the card.
        f.settings.writeGridMode(true);
        auto second = f.page();
        QVERIFY(!second->cardShown());
    }

    void commandsWaitingForTheirPiecesStayOff()
    {
        ContactsFixture f;
        f.addContact("Anna", {{"tel", "123"}});
        // Without receivers for the page's signals, Print, Insert and Modify stay disabled
        // although a contact is listed.
        auto page = f.page();
        // Import, Export and Dial have theirs: tst_contactstransfer.
        for (const char* name :
             {"SpeedButtonPrintcontact", "SpeedButton_AddContact", "SpeedButtonModContact"})
            QVERIFY2(!ContactsFixture::find<QToolButton>(*page, name)->isEnabled(), name);
    }

    // Once someone opens the dialogs, Insert and Modify work, and the list,
    // its note marker and the card lead to Modify.
    void modifyFromTheListAndTheCard()
    {
        ContactsFixture f;
        const qint64 anna =
            f.addContact("Anna", {{"note", "Allergic to cats"}, {"company", "Acme"}});
        auto page = f.page();
        QList<std::pair<qint64, bool>> asked;
        int inserts = 0;
        connect(page.get(), &ContactsPage::modifyRequested, this,
                [&](qint64 codcon, bool enlarged) {
                    asked.append({codcon, enlarged});
                });
        connect(page.get(), &ContactsPage::insertRequested, this, [&] { ++inserts; });
        // The list is refreshed after the connections are made, and Insert is then enabled.
        page->refreshList();
        page->show();
        auto* insert = ContactsFixture::find<QToolButton>(*page, "SpeedButton_AddContact");
        QVERIFY(insert->isEnabled());
        insert->click();
        QCOMPARE(inserts, 1);

        auto* grid = ContactsFixture::find<QTableView>(*page, "DBGrid_Contact");
        // Return on the list asks for Modify with enlarged false.
        QTest::keyClick(grid, Qt::Key_Return);
        grid->scrollTo(grid->model()->index(0, 9));
        // A click on column 9, the note marker of a contact with a note, asks for the enlarged
        // Modify.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, 9)).center());
        page->drawCardNow();
        // A double click on a card field asks for the plain Modify.
        QTest::mouseDClick(ContactsFixture::find<QLineEdit>(*page, "DBEdit_Card_company"),
                           Qt::LeftButton);
        QCOMPARE(asked,
                 (QList<std::pair<qint64, bool>>{{anna, false}, {anna, true}, {anna, false}}));
    }

    void cloneCopiesTheContactWhole()
    {
        ContactsFixture f;
        f.addContact("Anna");
        // Odd values to copy: a Windows path, a gap between allegato and allegato3, and quotes in
        // the note.
        f.addContact("bruno", {{"foto", "C:\\pics\\b.jpg"},
                               {"allegato", "a.txt"},
                               {"allegato3", "c.txt"},
                               {"note", "say \"hi\""}});
        f.addContact("Carla");
        auto page = f.page();
        page->selectRow(1);
        ContactsFixture::find<QToolButton>(*page, "SpeedButtonDupliContact")->click();
        QCOMPARE(ContactsFixture::listed(*page), (QStringList{"Anna", "bruno", "bruno", "Carla"}));
        // The copy lands next to the original, and the selection stays on row 1.
        QCOMPARE(page->selectedRow(), 1);
        // Two identical rows: every field is copied, the null allegato2 stays null, and the note's
        // quotes survive.
        QCOMPARE(f.count("SELECT * FROM CRcon63 WHERE ragsoc = \"bruno\" AND foto = "
                         "\"C:\\pics\\b.jpg\" AND allegato = \"a.txt\" AND allegato2 IS NULL "
                         "AND allegato3 = \"c.txt\" AND note = \"say \"\"hi\"\"\""),
                 2);
        // Cloning asks nothing.
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void emptyListEmptiesTheCard()
    {
        ContactsFixture f;
        auto page = f.page();
        page->drawCardNow();
        // With no contacts, the card name is empty and every card action below is off.
        QCOMPARE(ContactsFixture::find<QLabel>(*page, "Label_Card_Name")->text(), QString());
        for (const char* name : {"SpeedButtonMailContact", "SpeedButtonWeb", "SpeedButtonGoMap",
                                 "SpeedButton_ApriAllegato", "SpeedButtonDelContact",
                                 "SpeedButton_spy", "SpeedButton_AppRapido"})
            QVERIFY2(!ContactsFixture::find<QToolButton>(*page, name)->isEnabled(), name);
    }

    void columnLayoutFiles()
    {
        ContactsFixture f;
        f.addContact("Anna");
        auto page = f.page();
        const QDir folder(f.archive.folder.path());
        // Building the page writes the default layout file.
        QVERIFY(folder.exists("sContactVertical.def"));
        auto* grid = ContactsFixture::find<QTableView>(*page, "DBGrid_Contact");
        grid->setColumnWidth(1, 211);
        // Saving writes the user layout file, and a new page restores the width of 211 from it.
        entry(*page, "PopupMenuColumnsContact", "Save width and position")->trigger();
        QVERIFY(folder.exists("sContactVertical"));
        QCOMPARE(f.page()->findChild<QTableView*>("DBGrid_Contact")->columnWidth(1), 211);

        // Restore default deletes the user file and puts back a different width.
        entry(*page, "PopupMenuColumnsContact", "Restore default")->trigger();
        QVERIFY(!folder.exists("sContactVertical"));
        QVERIFY(grid->columnWidth(1) != 211);
    }

    void narrowListShowsOnlyTheName()
    {
        ContactsFixture f;
        f.addContact("Anna");
        auto page = f.page();
        page->show();
        auto* grid = ContactsFixture::find<QTableView>(*page, "DBGrid_Contact");
        QTRY_VERIFY(!grid->isColumnHidden(1));
        // Once the grid is barely wider than the name column, the other columns and the header
        // hide. QTRY waits for the resize to take effect.
        grid->setFixedWidth(grid->columnWidth(0) + 10);
        QTRY_VERIFY(grid->isColumnHidden(1));
        QVERIFY(!grid->isColumnHidden(0));
        QVERIFY(grid->horizontalHeader()->isHidden());
        grid->setFixedWidth(900);
        // Widening the grid brings back the columns up to the last one checked, column 9.
        QTRY_VERIFY(!grid->isColumnHidden(9));
    }
};

QTEST_MAIN(TestContactsPage)
#include "tst_contactspage.moc"

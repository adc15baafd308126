// The Print menus of the window: each tab's button and the context menu
// preview or print the report of the list the tab shows.
#include "../pdfreadback.h"
#include "app/mainwindow.h"
#include "app/window/listmenu.h"
#include "calendar/ui/lists/tasklisttab.h"
#include "contacts/ui/contactspage.h"
#include "mainwindowrig.h"
#include "notes/ui/notestab.h"
#include "todo/ui/todotab.h"

#include <QBuffer>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using app::TMainForm;

namespace {

// Returns the first action of `menu` whose text is exactly `text`, or null if none matches;
// submenus are not searched.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// Each test starts from a fresh rig made by init; the rig's printer collects every job in `jobs`,
// with its preview flag, document name, page layout, page count and PDF.
class TestPrintWiring final : public QObject
{
    Q_OBJECT
    std::unique_ptr<MainWindowRig> r;

    // A shown window with one record in every list: a one-shot task of
    // today, a contact and a to-do entry.
    TMainForm& filled()
    {
        TMainForm& w = r->shown(QStringLiteral("minimized = \"N\""), QStringLiteral("Dentist"),
                                QStringLiteral("Anna"));
        // Inserted straight through the window's connection, so the contacts and to-do lists are
        // refreshed by hand below.
        for (const char* sql :
             {"INSERT INTO CRcon63 (ragsoc, tel) VALUES (\"Anna Rossi\", \"555 0100\")",
              "INSERT INTO CRtod63 (id, note, priority, flag, percento, gruppo) VALUES "
              "(\"Buy bread\", \"\", 5, \"No\", 0, \"\")"}) {
            store::Query q(r->db);
            q.setSql({QString::fromLatin1(sql)});
            q.execSql();
        }
        // Without these refreshes the new rows would not be listed, and the reports would have no
        // entries.
        w.contactsPage()->refreshList();
        w.toDo()->refreshToDoList();
        return w;
    }

private slots:
    void init() { r = std::make_unique<MainWindowRig>(); }
    void cleanup() { r.reset(); }

    void printMenuOfEachTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("landscape");
        // Each row gives the tab, its print button, the expected report title, a text that must
        // appear in it, and its orientation; only the To-Do report is portrait.
        QTest::newRow("Today") << int(TMainForm::Today) << "SpeedButtonPrintToday"
                               << "Daily Plan"
                               << "Dentist" << true;
        QTest::newRow("One Shot") << int(TMainForm::Shot) << "SpeedButtonPrintShot"
                                  << "One Shot"
                                  << "Dentist" << true;
        QTest::newRow("Contacts") << int(TMainForm::Contacts) << "SpeedButtonPrintcontact"
                                  << "Contacts"
                                  << "Anna Rossi" << true;
        QTest::newRow("To Do") << int(TMainForm::ToDo) << "SpeedButtonPrintToDo"
                               << "To-Do"
                               << "Buy bread" << false;
    }

    // "Preview" shows the tab's report, "Print" prints it after the print
    // dialog; both carry the tab's rows on A4 in the report's orientation.
    void printMenuOfEachTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, title);
        QFETCH(QString, row);
        QFETCH(bool, landscape);
        TMainForm& w = filled();
        w.pageControl()->setCurrentIndex(tab);
        // The button is looked up under the page shown, so a button of another tab cannot match.
        auto* print = w.pageControl()->currentWidget()->findChild<QToolButton*>(button);
        QVERIFY(print);
        QVERIFY(print->isEnabled());
        // The print menu is a child of the button it drops from.
        auto* menu = print->findChild<QMenu*>(QStringLiteral("PopupMenu_STAMPA"));
        QVERIFY(menu);
        // Preview first, then Print, so job 0 must be the preview and job 1 the printed one.
        entry(menu, QStringLiteral("Preview"))->trigger();
        entry(menu, QStringLiteral("Print"))->trigger();

        QCOMPARE(r->printer.jobs.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const auto& job = r->printer.jobs.at(i);
            QCOMPARE(job.preview, i == 0);
            QCOMPARE(job.documentName, title);
            QCOMPARE(job.layout.pageSize().id(), QPageSize::A4);
            QCOMPARE(job.layout.orientation(),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            QCOMPARE(job.pages, 1);
            // Read back from the PDF: one record in each list gives one page, the record's text
            // and "Entries: 1".
            const QString text = testsupport::pdfText(job.pdf);
            QVERIFY2(text.contains(row), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Entries: 1")));
        }
    }

    // Declining the print dialog prints nothing and tells nothing.
    void declinedPrintDialog()
    {
        TMainForm& w = filled();
        // The print dialog is answered as declined.
        r->printer.accepts = false;
        w.pageControl()->setCurrentIndex(TMainForm::ToDo);
        auto* menu = w.toDo()->findChild<QMenu*>(QStringLiteral("PopupMenu_STAMPA"));
        entry(menu, QStringLiteral("Print"))->trigger();
        QVERIFY(r->printer.jobs.isEmpty());
        // A declined dialog is not an error, so nothing is shown.
        QCOMPARE(r->prompter.shownTexts(), QStringList());
    }

    void contextMenuPrintsTheActiveTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("title");
        QTest::newRow("One Shot preview") << int(TMainForm::Shot) << true << "One Shot";
        QTest::newRow("Contacts print") << int(TMainForm::Contacts) << false << "Contacts";
        QTest::newRow("To Do preview") << int(TMainForm::ToDo) << true << "To-Do";
    }

    void contextMenuPrintsTheActiveTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, preview);
        QFETCH(QString, title);
        TMainForm& w = filled();
        w.pageControl()->setCurrentIndex(tab);
        // The window's context menu; prepare sets its entries for the tab shown, so it is called
        // after switching tabs.
        auto* menu = w.findChild<app::ListMenu*>();
        QVERIFY(menu);
        menu->prepare();
        // The Print submenu is found through the action that carries the text "Print".
        QMenu* print = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Print"))
                print = action->menu();
        QVERIFY(print && print->menuAction()->isEnabled());
        // One job, carrying the chosen entry's preview flag and the active tab's report title.
        entry(print, preview ? QStringLiteral("Preview") : QStringLiteral("Print"))->trigger();
        QCOMPARE(r->printer.jobs.size(), 1);
        QCOMPARE(r->printer.jobs.first().preview, preview);
        QCOMPARE(r->printer.jobs.first().documentName, title);
    }

    // On the Notes tab the context menu prints the note as text, without a
    // preview; on the Options tab there is nothing to print.
    void contextMenuOnNotesAndOptions()
    {
        TMainForm& w = filled();
        auto* menu = w.findChild<app::ListMenu*>();
        // The submenu is looked up once and reused, while prepare is called again after each tab
        // switch.
        QMenu* print = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Print"))
                print = action->menu();
        w.pageControl()->setCurrentIndex(TMainForm::Notes);
        menu->prepare();
        // Notes offer no preview; the Print submenu is enabled exactly when the Notes tab's own
        // print button is.
        QVERIFY(!entry(print, QStringLiteral("Preview"))->isEnabled());
        QCOMPARE(print->menuAction()->isEnabled(),
                 w.notesTab()
                     ->findChild<QToolButton*>(QStringLiteral("SpeedButtonPrintNote"))
                     ->isEnabled());
        w.pageControl()->setCurrentIndex(TMainForm::Setup);
        menu->prepare();
        // The Options tab has no report, so the whole Print submenu is disabled.
        QVERIFY(!print->menuAction()->isEnabled());
    }
};

QTEST_MAIN(TestPrintWiring)
#include "tst_printwiring.moc"

// The documents page on the real window: each "Produce document" reads what
// the tabs show, the save dialog's file type decides the format, and the
// plan leaves the Today tab on its day.
#include "app/mainwindow.h"
#include "app/ui/advancedpanel.h"
#include "app/ui/optionstab.h"
#include "calendar/dailymodel.h"
#include "calendar/ui/today/todayview.h"
#include "documents/document.h"
#include "mainwindowrig.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTabWidget>

using app::TMainForm;

namespace {

// Returns nullptr when no widget of that object name sits under the special panel's document
// pages, so callers check the result before use.
QTabWidget* documentsPage(TMainForm& w)
{
    return w.options()->specialPanel()->documentPages()->findChild<QTabWidget*>(
        "PageControlDocuments");
}

void produce(QTabWidget* pages, int tab)
{
    // The tab is made current first, as a user would reach the button.
    pages->setCurrentIndex(tab);
    // The search is limited to this tab's page, so each tab finds its own "SpeedButtonProduce"
    // even if every page holds one with the same name.
    auto* button = pages->widget(tab)->findChild<QAbstractButton*>("SpeedButtonProduce");
    // A failing QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test goes on past the call.
    QVERIFY(button && button->isEnabled());
    button->click();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so content checks fail instead of
    // stopping the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDocumentsWiring final : public QObject
{
    Q_OBJECT
private slots:
    // Produces the plan on tab 0 for today and tomorrow while the Today view shows a later day.
    void thePlanReadsItsOwnDaysAndLeavesTodayAlone()
    {
        MainWindowRig r;
        TMainForm& w = r.shown(QStringLiteral("minimized = \"N\""), QStringLiteral("Dentist"));
        const QDate day = r.clock.today();
        QTabWidget* pages = documentsPage(w);
        QVERIFY(pages);
        QVERIFY(w.options()->specialPanel()->documentPages()->isEnabled());
        // The Today tab looks at another day; the document covers today.
        w.today()->setShownDate(day.addDays(5));
        auto* from = pages->widget(0)->findChild<QDateEdit*>("DateTimePickerDocFrom");
        auto* to = pages->widget(0)->findChild<QDateEdit*>("DateTimePickerDocTo");
        // The From picker starts on today, not on the day the Today view was moved to.
        QCOMPARE(from->date(), day);
        // Setting To one day later makes the plan span two days.
        to->setDate(day.addDays(1));

        const QString path = r.dir.filePath("plan.txt");
        // The queued path is the answer the prompter gives the next save dialog.
        r.prompter.files.enqueue(path);
        produce(pages, 0);
        QCOMPARE(r.prompter.saveDialogs.size(), 1);
        QCOMPARE(r.prompter.saveDialogs.first().title, "Produce document");
        // The proposed name is built from both dates as d-MM-yyyy; for 3 June 2026 to 4 June 2026
        // it reads "Tasks from 3-06-2026 to 4-06-2026.rtf". It offers .rtf, yet the chosen .txt
        // path below gets plain text.
        QCOMPARE(QFileInfo(r.prompter.saveDialogs.first().proposedPath).fileName(),
                 "Tasks from " + day.toString("d-MM-yyyy") + " to " +
                     day.addDays(1).toString("d-MM-yyyy") + ".rtf");
        // Plain text starts with the upper-case heading rather than "{\rtf1".
        const QByteArray text = contents(path);
        QVERIFY2(text.startsWith("TASKS FROM "), text.constData());
        // Lines end with CR LF, and the 10:00 task begins its line.
        QVERIFY(text.contains("\r\n10:00 - "));
        QVERIFY(text.contains("Dentist\r\n"));
        // Producing the plan did not move the Today view off the day set above.
        QCOMPARE(w.today()->shownDate(), day.addDays(5));
    }

    void theFileTypeChoosesRichText()
    {
        MainWindowRig r;
        TMainForm& w = r.shown();
        const QString path = r.dir.filePath("list.rtf");
        r.prompter.files.enqueue(path);
        // Tab 4 produces the To-do list; the chosen .rtf path alone makes it rich text.
        produce(documentsPage(w), 4);
        QVERIFY(QFileInfo(r.prompter.saveDialogs.first().proposedPath)
                    .fileName()
                    .startsWith("To-Do list updated at "));
        QVERIFY(contents(path).startsWith("{\\rtf1"));
        // Control words of a centred paragraph in the plain style of font 0.
        QVERIFY(contents(path).contains("\\qc\\plain\\f0"));
    }

    // The type left selected in the dialog decides both the format and the
    // extension of a bare name; a typed extension of the other type wins.
    void theChosenTypeDecidesFormatAndExtension_data()
    {
        // Each row gives the filter left selected, the name typed, the file expected on disk and
        // whether it must be rich text.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("rich");
        QTest::newRow("plain text, bare name") << documents::PlainTextFilter << "list"
                                               << "list.txt" << false;
        QTest::newRow("rich text, bare name") << documents::RichTextFilter << "list"
                                              << "list.rtf" << true;
        QTest::newRow("rich text chosen, .txt typed") << documents::RichTextFilter << "list.txt"
                                                      << "list.txt" << false;
    }
    void theChosenTypeDecidesFormatAndExtension()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, rich);
        MainWindowRig r;
        TMainForm& w = r.shown();
        // The typed name goes to the save dialog as its file answer.
        r.prompter.files.enqueue(r.dir.filePath(typed));
        // This filter is the one the dialog reports as selected when it closes.
        r.prompter.saveFilters.enqueue(type);
        produce(documentsPage(w), 4);
        // The dialog always offers the full list of document filters, whatever ends up chosen.
        QCOMPARE(r.prompter.saveDialogs.first().filter, documents::DocumentFilters);
        const QByteArray text = contents(r.dir.filePath(written));
        // The expected file must exist; an empty read means it was written elsewhere or not at
        // all.
        QVERIFY2(!text.isEmpty(), qPrintable(written));
        QCOMPARE(text.startsWith("{\\rtf1"), rich);
        // Exactly one "list*" file, so no extra file such as "list.txt.rtf" was written beside the
        // expected one.
        QCOMPARE(QDir(r.dir.path()).entryList({"list*"}, QDir::Files), QStringList{written});
    }

    // The week lists the suspended tasks exactly when the Today tab does.
    void theWeekFollowsTodaysShowSuspended_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("suspended shown") << true;
        QTest::newRow("suspended hidden") << false;
    }
    void theWeekFollowsTodaysShowSuspended()
    {
        QFETCH(bool, shown);
        MainWindowRig r;
        TMainForm& w = r.shown(QStringLiteral("minimized = \"N\""), QStringLiteral("Dentist"));
        store::Query q(r.db);
        // Adds a task for today at 11:00 marked suspended ('Y'), beside the Dentist task the rig
        // stores.
        q.setSql({"INSERT INTO CRarc66 (id, flag, datefull, orario, sospeso, flagscad, "
                  "flagfatto, fatto) values ('On hold', 'O', :d, '11:00', 'Y', 'N', 'N', :never)"});
        q.setDate("d", r.clock.today());
        q.setDate("never", r.clock.today().addDays(-150000));
        q.execSql();
        w.today()->setShowSuspended(shown);
        w.today()->refreshDailyView();
        // The refresh may finish later, so the row count is polled: 2 rows with suspended tasks
        // shown, 1 without.
        QTRY_COMPARE(w.today()->model().rowCount(), shown ? 2 : 1);

        const QString path = r.dir.filePath("week.txt");
        r.prompter.files.enqueue(path);
        QTabWidget* pages = documentsPage(w);
        // Every day box on the week tab is ticked, so today is included whichever weekday it is.
        for (auto* day : pages->widget(2)->findChildren<QCheckBox*>())
            day->setChecked(true);
        produce(pages, 2);
        const QByteArray text = contents(path);
        QVERIFY2(text.contains("Dentist"), text.constData());
        // The week includes the suspended task exactly when the Today view shows it.
        QCOMPARE(text.contains("On hold"), shown);
    }

    void aCancelledDialogWritesNothingAndAFailedWriteIsTold()
    {
        MainWindowRig r;
        TMainForm& w = r.shown();
        QTabWidget* pages = documentsPage(w);
        produce(pages, 3); // no queued answer: cancelled
        QCOMPARE(r.prompter.saveDialogs.size(), 1);
        QVERIFY(r.prompter.shown.isEmpty());

        // The "missing" folder is never created, so writing the file fails.
        r.prompter.files.enqueue(r.dir.filePath("missing/book.rtf"));
        produce(pages, 3);
        QCOMPARE(r.prompter.shown.size(), 1);
        QVERIFY(r.prompter.shown.first().text.startsWith("I could not write the file"));
        // The failed write leaves no partial file behind.
        QVERIFY(!QFile::exists(r.dir.filePath("missing/book.rtf")));
    }
};

// QTEST_MAIN builds a QApplication, which the real window's widgets need.
QTEST_MAIN(TestDocumentsWiring)
#include "tst_documentswiring.moc"

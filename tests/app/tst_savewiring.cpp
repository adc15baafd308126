// Every export of the window through one door: a bare name gets its type's
// extension before anything else, and a file of the final name is replaced
// only when the user says so; "No" leaves the old file as it was.
#include "app/mainwindow.h"
#include "app/ui/advancedpanel.h"
#include "app/ui/optionstab.h"
#include "calendar/ui/today/todayview.h"
#include "contacts/ui/contactspage.h"
#include "contacts/ui/contactstransfer.h"
#include "mainwindowrig.h"
#include "platform/qt/qtprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>

using app::TMainForm;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file differs from "old" and
// counts as empty.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Aborts the whole run on failure rather than letting a row go on with no old file to protect.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Fails the current test when the named button is missing or disabled; the QVERIFY2 returns from
// this helper only, and the caller goes on to its own checks.
void click(QWidget* within, const QString& name)
{
    auto* button = within->findChild<QAbstractButton*>(name);
    QVERIFY2(button && button->isEnabled(), qPrintable(name));
    button->click();
}

// Triggers the first action whose text equals the caption exactly; no match fails the test.
void pick(QMenu* menu, const QString& caption)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == caption) {
            a->trigger();
            return;
        }
    }
    QFAIL(qPrintable("no menu entry " + caption));
}

// Starts the export a row names, as the user would.
void startExport(TMainForm& w, const QString& which)
{
    contacts::ui::ContactsPage& contacts = *w.contactsPage();
    if (which == "contacts csv")
        pick(contacts.transfer()->exportMenu(), "CSV complete");
    else if (which == "contacts vcard")
        pick(contacts.transfer()->exportMenu(), "vCard 4.0");
    else if (which == "options vcard")
        click(w.options(), "ButtonExportVCard");
    else if (which == "options icalendar")
        click(w.options(), "ButtonExportICalendar");
    else if (which == "today csv")
        click(w.today(), "SpeedButtonEportToday");
    else if (which == "document") {
        // The document export sits on the fourth tab of the documents pages; that tab is made
        // current before its Produce button is found and clicked.
        auto* pages = w.options()->specialPanel()->documentPages()->findChild<QTabWidget*>(
            "PageControlDocuments");
        pages->setCurrentIndex(3);
        click(pages->widget(3), "SpeedButtonProduce");
    } else
        QFAIL(qPrintable("no export " + which));
}

} // namespace

// Each row drives one export through the scripted prompter twice, once answering "No" and once
// "Yes", against a file that already exists under the final name.
class TestSaveWiring final : public QObject
{
    Q_OBJECT
private slots:
    void anExistingFileIsReplacedOnlyWhenAllowed_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // Each row names the export, the bare name typed into the save dialog and the file the
        // export must end up writing.
        QTest::newRow("contacts csv") << "contacts csv"
                                      << "friends"
                                      << "friends.csv";
        QTest::newRow("contacts vcard") << "contacts vcard"
                                        << "book"
                                        << "book.vcf";
        QTest::newRow("options vcard") << "options vcard"
                                       << "all"
                                       << "all.vcf";
        QTest::newRow("options icalendar") << "options icalendar"
                                           << "tasks"
                                           << "tasks.ics";
        // A typed extension, even one that differs in case from the usual one, is kept as it is,
        // so the typed and the written name are the same.
        QTest::newRow("typed extension kept") << "options vcard"
                                              << "all.VCARD"
                                              << "all.VCARD";
        QTest::newRow("today csv") << "today csv"
                                   << "plan"
                                   << "plan.csv";
        QTest::newRow("document") << "document"
                                  << "book"
                                  << "book.rtf";
    }

    void anExistingFileIsReplacedOnlyWhenAllowed()
    {
        QFETCH(QString, which);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        MainWindowRig r;
        // A shown window whose archive holds a Dentist task and a contact, so every export has
        // something to write.
        TMainForm& w = r.shown(QStringLiteral("minimized = \"N\""), QStringLiteral("Dentist"));
        store::Query q(r.db);
        q.setSql({"INSERT INTO CRcon63 (ragsoc, tel) VALUES ('Anna', '061234')"});
        q.execSql();
        w.contactsPage()->refreshList();
        const QString path = r.dir.filePath(written);
        // The file is planted under the final name, not the typed one, so the overwrite question
        // depends on the extension being added first.
        write(path, "old");

        // "No": the old file stays, and nothing else is said.
        r.prompter.files.enqueue(r.dir.filePath(typed));
        // The save dialog returns the bare typed name; the question that follows must already name
        // the final file.
        r.prompter.answers.enqueue(false);
        startExport(w, which);
        // Exactly one save dialog and exactly one message: refusing adds no further notice, and
        // the old bytes are untouched.
        QCOMPARE(r.prompter.saveDialogs.size(), 1);
        QCOMPARE(r.prompter.shownTexts(), QStringList{"Overwrite \"" + written + "\"?"});
        QCOMPARE(read(path), "old");

        // "Yes": the export takes its place.
        r.prompter.shown.clear();
        // The scripted prompter takes queued files and answers in order, so each pass queues its
        // own file and its own answer.
        r.prompter.files.enqueue(r.dir.filePath(typed));
        r.prompter.answers.enqueue(true);
        startExport(w, which);
        QCOMPARE(r.prompter.shown.value(0).text, "Overwrite \"" + written + "\"?");
        QVERIFY(read(path) != "old");
        QVERIFY(!read(path).isEmpty());
        // When an extension was added, nothing may appear under the bare typed name; in the
        // "all.VCARD" row both names are the same, so there is nothing to check.
        if (typed != written)
            QVERIFY(!QFile::exists(r.dir.filePath(typed)));

        // For looking at: the question as the real message box shows it.
        const QString shots = qEnvironmentVariable("CORVANDINE_SHOTS");
        // Only when CORVANDINE_SHOTS names a folder: the real prompter shows the question, and a
        // zero timer grabs the modal box into overwrite-<row tag>.png, with spaces turned into
        // dashes, then rejects it so ask returns.
        if (!shots.isEmpty()) {
            platform::QtPrompter real(&w);
            bool saved = false;
            QTimer::singleShot(0, this, [&] {
                QTRY_VERIFY(QApplication::activeModalWidget());
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                saved = box->grab().save(
                    shots + "/overwrite-" +
                    QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".png");
                box->reject();
            });
            // Blocks inside the modal message box until the timer's lambda rejects it; saved
            // records whether the picture was written.
            real.ask(r.prompter.shown.value(0).text, platform::Prompter::Kind::Question, {});
            QVERIFY(saved);
        }
    }

    // The backup names its file as every export does, and still refuses the
    // archive in use before asking anything.
    void theBackupGetsItsExtension()
    {
        MainWindowRig r;
        TMainForm& w = r.shown();
        write(r.dir.filePath("copy.abs"), "old");
        // The bare name "copy" must turn into copy.abs, which already holds "old", before the
        // question is asked.
        r.prompter.files.enqueue(r.dir.filePath("copy"));
        r.prompter.answers.enqueue(true);
        click(w.options(), "SpeedButtonExport");
        QCOMPARE(r.prompter.shown.value(0).text, "Overwrite \"copy.abs\"?");
        // QTRY_VERIFY keeps polling, so the backup's new bytes may land after the click has
        // returned.
        QTRY_VERIFY(read(r.dir.filePath("copy.abs")) != "old");
        QVERIFY(!QFile::exists(r.dir.filePath("copy")));
    }
};

QTEST_MAIN(TestSaveWiring)
#include "tst_savewiring.moc"

// The Options tab's iCalendar and vCard buttons and the Contacts tab's vCard
// export on the real window: files are written and read with the command
// line's code, the reports are told, and the lists show what came in.
#include "app/mainwindow.h"
#include "app/ui/optionstab.h"
#include "calendar/dailymodel.h"
#include "calendar/ui/today/todayview.h"
#include "contacts/ui/contactspage.h"
#include "contacts/ui/contactstransfer.h"
#include "notes/ui/notestab.h"
#include "todo/todomodel.h"
#include "todo/ui/todotab.h"
#include "mainwindowrig.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTabWidget>

using app::TMainForm;

namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void click(TMainForm& w, const char* name)
{
    auto* button = w.options()->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button && button->isEnabled(), name);
    button->click();
}

} // namespace

class TestInterchangeWiring final : public QObject
{
    Q_OBJECT
private slots:
    void calendarGoesOutAndComesIn()
    {
        MainWindowRig r;
        TMainForm& w = r.shown(QStringLiteral("minimized = \"N\""), QStringLiteral("Dentist"));
        const QString file = r.dir.filePath("tasks.ics");
        r.prompter.files.enqueue(file);
        click(w, "ButtonExportICalendar");
        QCOMPARE(r.prompter.saveDialogs.size(), 1);
        QVERIFY(read(file).contains("SUMMARY:Dentist\r\n"));
        QCOMPARE(r.prompter.shown.last().text, "Tasks exported: 1");

        // Back into the archive it came from: nothing new.
        r.prompter.files.enqueue(file);
        click(w, "ButtonImportICalendar");
        QCOMPARE(r.prompter.shown.last().text,
                 "Tasks added: 0\nAlready present: 1\nNot imported: 0");

        // A file of another calendar: today's list shows its event at once.
        const QString day = r.clock.today().toString("yyyyMMdd");
        write(r.dir.filePath("other.ics"),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1@x\r\n"
              "DTSTAMP:20260101T000000Z\r\nDTSTART:" + day.toLatin1() + "T083000\r\n"
              "SUMMARY:Standup\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:2@x\r\n"
              "DTSTAMP:20260101T000000Z\r\nDTSTART:" + day.toLatin1() + "T090000\r\n"
              "RRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:Three mornings\r\nEND:VEVENT\r\n"
              "END:VCALENDAR\r\n");
        const int before = w.today()->model().rowCount();
        r.prompter.files.enqueue(r.dir.filePath("other.ics"));
        click(w, "ButtonImportICalendar");
        QCOMPARE(r.prompter.shown.last().text,
                 "Tasks added: 2\nAlready present: 0\nNot imported: 0");
        QCOMPARE(r.prompter.shown.last().kind, platform::Prompter::Kind::Information);
        QCOMPARE(w.today()->model().rowCount(), before + 2);

        // A bad file is told as a warning, and a cancelled dialog does nothing.
        write(r.dir.filePath("bad.ics"), "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n");
        r.prompter.files.enqueue(r.dir.filePath("bad.ics"));
        click(w, "ButtonImportICalendar");
        QVERIFY(r.prompter.shown.last().text.startsWith("Nothing imported: the file is cut short"));
        QCOMPARE(r.prompter.shown.last().kind, platform::Prompter::Kind::Warning);
        const qsizetype told = r.prompter.shown.size();
        click(w, "ButtonImportICalendar");
        click(w, "ButtonExportICalendar");
        QCOMPARE(r.prompter.shown.size(), told);
    }

    // A phone's journal entries and to-do, without any event: the To Do and
    // Notes tabs list them at once, and the export says what it wrote.
    void toDosAndNotesShowAtOnce()
    {
        MainWindowRig r;
        TMainForm& w = r.shown(QStringLiteral("minimized = \"N\""));
        const int toDos = w.toDo()->model().rowCount();
        const int notes = w.notesTab()->list().recordCount();
        r.prompter.files.enqueue(ICS_FIXTURES "/phone-journal.ics");
        click(w, "ButtonImportICalendar");
        QCOMPARE(r.prompter.shown.last().text, "Tasks added: 0\nTo-do entries added: 1\n"
                                               "Notes added: 2\nAlready present: 0\n"
                                               "Not imported: 0");
        QCOMPARE(w.toDo()->model().rowCount(), toDos + 1);
        QCOMPARE(w.notesTab()->list().recordCount(), notes + 2);

        r.prompter.files.enqueue(r.dir.filePath("lists.ics"));
        click(w, "ButtonExportICalendar");
        QCOMPARE(r.prompter.shown.last().text,
                 QStringLiteral("Tasks exported: 0\nTo-do entries exported: %1\nNotes exported: %2")
                     .arg(toDos + 1)
                     .arg(notes + 2));
    }

    // A file of another calendar with lines no reader takes: the dialog's
    // report names them, the list shows what came in.
    void badLinesCostOnlyThemselves()
    {
        MainWindowRig r;
        TMainForm& w = r.shown(QStringLiteral("minimized = \"N\""));
        r.prompter.files.enqueue(ICS_FIXTURES "/google-damaged.ics");
        click(w, "ButtonImportICalendar");
        const QString told = r.prompter.shown.last().text;
        QVERIFY2(told.startsWith("Tasks added: 3\nAlready present: 0\nNot imported: 1\n"),
                 qPrintable(told));
        QVERIFY2(told.contains("\nLines dropped: 9\n  in the calendar: Parse error in property "
                               "name: SUBCALENDAR-NAME\n"),
                 qPrintable(told));
        QCOMPARE(r.prompter.shown.last().kind, platform::Prompter::Kind::Information);

        auto* mode = w.options()->findChild<QComboBox*>("ComboBoxVCardMode");
        QVERIFY(mode);
        r.prompter.files.enqueue(VCF_FIXTURES "/phone-damaged.vcf");
        click(w, "ButtonImportVCard");
        QVERIFY2(r.prompter.shown.last().text.contains("\nLines dropped: 4\n  line 6 is not a "
                                                       "vCard line: left out\n"),
                 qPrintable(r.prompter.shown.last().text));
        QCOMPARE(w.contactsPage()->list().rowCount(), 2);
    }

    // A phone's card with its picture inside: the contact gets it as a
    // picture file in the folder the contact dialog offers pictures from.
    void carriedPictureBecomesTheContactsPicture()
    {
        MainWindowRig r;
        TMainForm& w = r.shown();
        r.prompter.files.enqueue(VCF_FIXTURES "/iphone-photo.vcf");
        click(w, "ButtonImportVCard");
        QCOMPARE(r.prompter.shown.last().text,
                 "Cards read: 2\nContacts imported or updated: 2\nBirthdays added: 0");
        store::Query q(r.db);
        q.setSql({"SELECT foto, note FROM CRcon63 WHERE ragsoc = 'Johnny Appleseed'"});
        q.open();
        QCOMPARE(q.fieldByName("foto").asString(),
                 QDir::toNativeSeparators(r.dir.filePath("pics/Johnny_Appleseed.jpg")));
        QVERIFY(q.fieldByName("note").asString().endsWith("\nTitle: Product Manager"));
        QVERIFY(QFileInfo::exists(r.dir.filePath("pics/Johnny_Appleseed.jpg")));
    }

    // The numbers of a phone field reach the card whole, blanks and all.
    void phoneNumbersGoOutWhole()
    {
        MainWindowRig r;
        TMainForm& w = r.shown();
        contacts::ui::ContactsPage& page = *w.contactsPage();
        store::Query q(r.db);
        q.setSql({"INSERT INTO CRcon63 (ragsoc, tel) VALUES ('Anna', '+39 06 1234, 555-0100')"});
        q.execSql();
        page.refreshList();
        const QString file = r.dir.filePath("book.vcf");
        r.prompter.files.enqueue(file);
        for (QAction* a : page.transfer()->exportMenu()->actions())
            if (a->text() == "vCard 3.0 (older phones)")
                a->trigger();
        const QByteArray card = read(file);
        QVERIFY2(card.contains("\r\nTEL;TYPE=VOICE:+39 06 1234\r\nTEL;TYPE=VOICE:555-0100\r\n"),
                 card.constData());
        QCOMPARE(card.count("TEL;"), 2);
    }

    void contactsGoOutAndComeIn()
    {
        MainWindowRig r;
        TMainForm& w = r.shown();
        contacts::ui::ContactsPage& page = *w.contactsPage();
        store::Query q(r.db);
        q.setSql({"INSERT INTO CRcon63 (ragsoc, tel) VALUES ('Anna', '061234')"});
        q.execSql();
        page.refreshList();

        // The Contacts tab's export menu writes the listed contacts.
        const QString file = r.dir.filePath("book.vcf");
        r.prompter.files.enqueue(file);
        QAction* v3 = nullptr;
        for (QAction* a : page.transfer()->exportMenu()->actions())
            if (a->text() == "vCard 3.0 (older phones)")
                v3 = a;
        QVERIFY(v3);
        v3->trigger();
        QVERIFY(read(file).contains("VERSION:3.0\r\nFN:Anna\r\n"));

        // The Options tab reads them back in the chosen mode.
        auto* mode = w.options()->findChild<QComboBox*>("ComboBoxVCardMode");
        mode->setCurrentIndex(mode->findText("Create new"));
        r.prompter.files.enqueue(file);
        click(w, "ButtonImportVCard");
        QCOMPARE(r.prompter.shown.last().text,
                 "Cards read: 1\nContacts imported or updated: 1\nBirthdays added: 0");
        QCOMPARE(page.list().rowCount(), 2);

        // And write every contact.
        r.prompter.files.enqueue(r.dir.filePath("all"));
        click(w, "ButtonExportVCard");
        QCOMPARE(read(r.dir.filePath("all.vcf")).count("BEGIN:VCARD"), 2);
        QCOMPARE(r.prompter.shown.last().text, "Contacts exported: 2");

        // For looking at: the Options tab and the export menu, when asked for.
        const QString shots = qEnvironmentVariable("CORVANDINE_SHOTS");
        if (!shots.isEmpty()) {
            auto* tabs = w.findChild<QTabWidget*>();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(w.options()))
                    tabs->setCurrentIndex(i);
            QTest::qWait(50);
            w.grab().save(shots + "/ical-options.png");
            page.transfer()->exportMenu()->grab().save(shots + "/ical-contacts-export-menu.png");
        }
    }
};

QTEST_MAIN(TestInterchangeWiring)
#include "tst_interchangewiring.moc"

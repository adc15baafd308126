/*
 * Drives the contact dialogs through their widgets and menu actions, then checks what reached the
 * database, the prompter and the printer. TAggConForm is the new-contact dialog and TModConForm
 * the modify dialog, which modify() builds from a stored row. ContactDialogs opens them modally,
 * and whenModalOpens callbacks act inside the open dialog and then reject it so that the open call
 * returns. The fixture answers in the user's place: prompter.answers and prompter.files are queues
 * that questions and file choosers consume, and prompter.shown keeps the messages in the order
 * they were shown.
 */
#include "../calendar/ui/dialogs/dialogfixture.h"
#include "cli/commandline.h"
#include "contacts/contactphoto.h"
#include "contacts/ui/contactdialog.h"
#include "contacts/ui/contactdialogs.h"
#include "shared/groups.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QStackedWidget>

using namespace contacts;
using namespace contacts::ui;

namespace {

// Baseline contact that several tests store; only name, e-mail and company are set, so every other
// field starts empty.
ContactFields anna()
{
    ContactFields f;
    f.name = "Anna";
    f.email = "anna@example.com";
    f.company = "Rossi";
    return f;
}

// Writes a solid-colour PNG of the given size, creating its folder first, and returns the image so
// a test can compare sizes with what the dialog shows; a failed save stops the whole run with
// qFatal instead of failing one test.
QImage picture(const QString& path, QSize size = QSize(30, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    return image;
}

} // namespace

class TestContactDialog final : public QObject
{
    Q_OBJECT
private:
    // Rebuilt in init() and dropped in cleanup(), so no rows, queued answers or recorded messages
    // carry over from one test to the next.
    std::unique_ptr<DialogFixture> m_f;

    qint64 store(const ContactFields& fields) { return ContactWriter(m_f->db).insert(fields); }
    // Dereferences the result of load() without a check, so the code must name a stored row.
    ContactFields stored(qint64 codcon) { return *ContactWriter(m_f->db).load(codcon); }
    // enlarged chooses whether the note area opens in its big form; noteAreaHintAndPrint passes
    // true and expects noteAreaEnlarged().
    std::unique_ptr<TModConForm> modify(qint64 codcon, bool enlarged = false)
    {
        return std::make_unique<TModConForm>(m_f->deps, ContactDialogStart{}, codcon,
                                             stored(codcon), enlarged);
    }
    // Finds a menu action by object name; a missing one stops the run with qFatal, because every
    // caller goes on to trigger or inspect it.
    QAction* entry(QWidget* dialog, const char* name)
    {
        auto* a = dialog->findChild<QAction*>(QString::fromLatin1(name));
        if (!a)
            qFatal("no entry %s", name);
        return a;
    }
    // Counts the rows of CRcon63 directly, so a test can prove that no extra or empty row was
    // written.
    int contactCount()
    {
        store::Query q(m_f->db);
        q.setSql({"SELECT COUNT(*) AS n FROM CRcon63"});
        q.open();
        return int(q.fieldByName("n").asInteger());
    }

private slots:
    void init()
    {
        m_f = std::make_unique<DialogFixture>();
        m_f->deps.linkedContactFields = nullptr; // the contact dialogs give their own
    }
    void cleanup() { m_f.reset(); }

    void newDialogInsertsAndStaysOpen()
    {
        // The start gives the group list and the preselected group, so the combo must hold both
        // entries and select Work.
        TAggConForm dialog(m_f->deps, ContactDialogStart{{"Family", "Work"}, "Work"});
        QSignalSpy saved(&dialog, &ContactDialog::contactSaved);
        auto* name = child<QLineEdit>(&dialog, "Edit_ragsoc");
        auto* insert = child<QPushButton>(&dialog, "SpeedButtonAdd");
        auto* group = child<QComboBox>(&dialog, "ComboBox_Contact_Group");
        QCOMPARE(group->currentText(), "Work");
        QCOMPARE(group->count(), 2);
        // Both insert buttons stay disabled while the name is empty.
        QVERIFY(!insert->isEnabled());
        QVERIFY(!child<QPushButton>(&dialog, "SpeedButtonAddClose")->isEnabled());

        // The name holds a semicolon, the group quotes and the phone a comma; only the name is
        // altered on insert: ';' becomes a blank and the first letter is upper-cased, so "anna;
        // bella" is stored as "Anna  bella" with two blanks.
        name->setText("anna; bella");
        group->setEditText("Book \"club\"");
        child<QLineEdit>(&dialog, "Edit_tel")->setText("0612 345, 333");
        QVERIFY(insert->isEnabled());
        insert->click();
        QCOMPARE(saved.count(), 1);
        // contactSaved carries the new codcon as its first argument.
        const qint64 codcon = saved.first().first().toLongLong();
        QCOMPARE(stored(codcon).name, "Anna  bella");
        QCOMPARE(stored(codcon).phone, "0612 345, 333");
        QCOMPARE(stored(codcon).group, "Book \"club\"");
        // A group typed into the editable combo is also added to the stored list of contact groups
        // (kind 'C').
        QVERIFY(shared::groups::load(m_f->db, u'C').contains("Book \"club\""));
        // Cleared for the next contact; the typed group stays for it.
        QCOMPARE(name->text(), QString());
        QCOMPARE(child<QLineEdit>(&dialog, "Edit_tel")->text(), QString());
        // With the name cleared, Insert is disabled again.
        QVERIFY(!insert->isEnabled());

        // Enter in a field is "Insert and close"; an empty name stores "Mr. X"
        // only through the rules, never an empty row.
        dialog.show();
        name->setText("bruno");
        // Return in the e-mail field inserts and accepts the dialog; unlike the Insert button it
        // does not clear the fields, so the name field still holds the capitalised "Bruno".
        QTest::keyClick(child<QLineEdit>(&dialog, "Edit_email"), Qt::Key_Return);
        QCOMPARE(saved.count(), 2);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(name->text(), "Bruno");
        // Two inserts gave exactly two rows.
        QCOMPARE(contactCount(), 2);
    }

    // A contact in the new dialog has no stored row yet; its birthday button only shows
    // BirthdayNeedsContactMessage and no task is created.
    void newDialogBirthdayOnlyTells()
    {
        TAggConForm dialog(m_f->deps, {});
        child<QToolButton>(&dialog, "SpeedButtonCompleanno")->click();
        QCOMPARE(m_f->prompter.shown.size(), 1);
        QCOMPARE(m_f->prompter.shown.first().text, BirthdayNeedsContactMessage);
        QCOMPARE(m_f->taskCount(), 0);
    }

    // Imported values longer than a field lets one type are shown and
    // written back whole by an unrelated edit.
    void modifyKeepsOverLongValuesWhole()
    {
        ContactFields f = anna();
        f.name = QString(80, u'n');
        f.phone = QString(300, u'1');
        f.group = QString(60, u'g');
        const qint64 codcon = store(f);
        auto dialog = modify(codcon);
        // The field shows the value with its first letter upper-cased: "N" followed by 79 'n'.
        QCOMPARE(child<QLineEdit>(dialog.get(), "Edit_ragsoc")->text(), "N" + QString(79, u'n'));
        child<QLineEdit>(dialog.get(), "Edit_soc")->setText("Verdi");
        // modify() saves and accepts; the over-long name, phone and group come back at full length
        // while the company changes.
        dialog->modify();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const ContactFields after = stored(codcon);
        QCOMPARE(after.name.size(), 80);
        QCOMPARE(after.phone, f.phone);
        QCOMPARE(after.group, f.group);
        QCOMPARE(after.company, "Verdi");
    }

    void picturePaths_data()
    {
        QTest::addColumn<QString>("storedPhoto"); // "@" stands for the program folder
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("savedPhoto");
        QTest::newRow("found where stored")
            << "@/elsewhere/anna.png" << true << "@/elsewhere/anna.png";
        // The stored path does not exist, but a file of the same name is in the program's pics
        // folder; the dialog shows that one and the save writes its location.
        QTest::newRow("moved into pics: new place stored")
            << "C:\\Foto\\anna.png" << true << "@/pics/anna.png";
        // A drive not mounted today: the path stays for the day it is.
        QTest::newRow("unreachable: path kept")
            << "E:\\Foto\\gone.jpg" << false << "E:\\Foto\\gone.jpg";
    }
    void picturePaths()
    {
        QFETCH(QString, storedPhoto);
        QFETCH(QString, savedPhoto);
        const QString program = m_f->state.programFolder;
        // Both candidate files exist in every row, so only the stored path decides which one is
        // found.
        picture(program + "/elsewhere/anna.png");
        picture(program + "/pics/anna.png");
        ContactFields f = anna();
        // QString::replace changes the fetched copy in place, turning '@' into the real folder
        // both before storing and before comparing.
        f.photo = storedPhoto.replace("@", program);
        const qint64 codcon = store(f);
        auto dialog = modify(codcon);
        QTEST(!dialog->photo().isNull(), "shown");
        // An unrelated edit forces a save, and the save is when a moved path is written back.
        child<QLineEdit>(dialog.get(), "Edit_tel")->setText("06 123");
        dialog->modify();
        QCOMPARE(stored(codcon).photo, savedPhoto.replace("@", program));
    }

    void pictureMenu()
    {
        const QString program = m_f->state.programFolder;
        const QImage first = picture(program + "/pics/first.png", QSize(30, 40));
        ContactFields f = anna();
        f.photo = program + "/pics/first.png";
        const qint64 codcon = store(f);
        auto dialog = modify(codcon);
        // The frame shows no text while a picture is loaded, and shows "Photo" once it is removed.
        auto* frame = child<QToolButton>(dialog.get(), "SpeedButtonImgContact");
        QCOMPARE(frame->text(), QString());

        // A file no reader knows is refused; picture and path stay.
        const QString metafile = program + "/logo.wmf";
        QFile wmf(metafile);
        QVERIFY(wmf.open(QIODevice::WriteOnly));
        wmf.write(QByteArray::fromHex("d7cdc69a0000000000000010001000000000"));
        wmf.close();
        // The queued file answers the next file chooser, which Apri1 opens.
        m_f->prompter.files.enqueue(metafile);
        entry(dialog.get(), "Apri1")->trigger();
        QCOMPARE(m_f->prompter.shown.size(), 1);
        QCOMPARE(m_f->prompter.shown.first().text, photoNotLoadedMessage(metafile));
        // After the refusal the old path and the 30x40 picture are still in place.
        QCOMPARE(dialog->photoPath(), f.photo);
        QCOMPARE(dialog->photo().size(), first.size());

        const QString second = program + "/second.png";
        picture(second, QSize(50, 20));
        m_f->prompter.files.enqueue(second);
        entry(dialog.get(), "Apri1")->trigger();
        // An accepted file replaces both; its path is kept with native separators.
        QCOMPARE(dialog->photoPath(), QDir::toNativeSeparators(second));
        QCOMPARE(dialog->photo().size(), QSize(50, 20));

        // Elimina1 clears the picture, and the next save stores an empty photo path.
        entry(dialog.get(), "Elimina1")->trigger();
        QVERIFY(dialog->photo().isNull());
        QCOMPARE(frame->text(), "Photo");
        dialog->modify();
        QCOMPARE(stored(codcon).photo, QString());
    }

    void noteAreaHintAndPrint()
    {
        const qint64 codcon = store(anna());
        auto dialog = modify(codcon, true);
        auto* note = child<QPlainTextEdit>(dialog.get(), "Edit_note");
        auto* big = child<QPlainTextEdit>(dialog.get(), "Memo_BIG");
        auto* zoom = child<QToolButton>(dialog.get(), "SpeedButtonZoomNote");
        // Opened enlarged, the zoom button reads "-" and the big memo's text is mirrored into
        // Edit_note.
        QVERIFY(dialog->noteAreaEnlarged());
        QCOMPARE(zoom->text(), "-");
        big->setPlainText("line one\nline two");
        QCOMPARE(note->toPlainText(), "line one\nline two");
        // The end of "line one\nline two" is position 17 (8 + 1 + 8); shrinking the area carries
        // that cursor position into the small field.
        big->moveCursor(QTextCursor::End);
        zoom->click();
        QVERIFY(!dialog->noteAreaEnlarged());
        QCOMPARE(note->textCursor().position(), 17);

        child<QToolButton>(dialog.get(), "SpeedButtonHint")->click();
        // The hint's paragraphs are separated by "\r\r"; only its start and its end are checked.
        const QString hint = m_f->prompter.shown.last().text;
        QVERIFY(hint.startsWith("DESCRIPTION:\r\rThis module allows you to update contact "
                                "informations.\r\rATTACH:\r\r"));
        QVERIFY(hint.endsWith("\r\r- Skype syntax \"skype:username?call\" to call or "
                              "\"skype:username?chat\" to chat."));

        // Printing sends exactly one job, whose image has the dialog's own size.
        child<QPushButton>(dialog.get(), "SpeedButtonPrintContact")->click();
        QCOMPARE(m_f->printer.jobs.size(), 1);
        QCOMPARE(m_f->printer.jobs.first().image.size(), dialog->size());
        QCOMPARE(m_f->printer.jobs.first().documentName, "-> Modify Contact");
    }

    // The link is the Modify dialog's alone, and it ends when it closes: a
    // New Yearly opened afterwards is an ordinary task.
    void linkLastsWhileModifyIsOpen()
    {
        const qint64 codcon = store(anna());
        // Each whenModalOpens callback reads the link state while its dialog is open, then rejects
        // the dialog so that the open call returns.
        ContactDialogs dialogs(m_f->deps, nullptr);
        QString during;
        whenModalOpens("AggConForm", [&](QWidget* d) {
            during = m_f->dialogState.linkedContactCode;
            static_cast<QDialog*>(d)->reject();
        });
        dialogs.openNew();
        // The new dialog leaves linkedContactCode at "nessuno", the value it also holds when no
        // dialog is open.
        QCOMPARE(during, "nessuno");
        whenModalOpens("ModConForm", [&](QWidget* d) {
            during = m_f->dialogState.linkedContactCode;
            static_cast<QDialog*>(d)->reject();
        });
        dialogs.openModify(codcon);
        QCOMPARE(during, QString::number(codcon));
        // Once the Modify dialog closes, the code is back to "nessuno", so later dialogs see no
        // linked contact.
        QCOMPARE(m_f->dialogState.linkedContactCode, "nessuno");
        QVERIFY(!m_f->dialogState.linkedContact());
    }

    // A birthday inserted from the contact is a yearly task of the contact
    // that the agenda lists on its day, with the contact's mail attached;
    // unlinking it leaves the task.
    void birthdayBothWays()
    {
        // The clock's day and the day the agenda shows differ by one; the birthday button ends up
        // showing the shown day, not the clock's.
        m_f->clock.set(QDateTime(QDate(2026, 3, 16), QTime(7, 0)));
        m_f->shown = QDate(2026, 3, 17);
        const qint64 codcon = store(anna());
        ContactDialogs dialogs(m_f->deps, nullptr);
        QSignalSpy yearly(&dialogs, &ContactDialogs::yearlyTasksChanged);
        QString button, menuCaption, description;
        bool searchEnabled = true;
        whenModalOpens("ModConForm", [&](QWidget* d) {
            // While no birthday exists, the button reads Birthday, the menu entry reads Insert and
            // unlinking is disabled.
            auto* birthday = child<QToolButton>(d, "SpeedButtonCompleanno");
            QCOMPARE(birthday->text(), "Birthday");
            QCOMPARE(entry(d, "Modifica1")->text(), "Insert");
            QVERIFY(!entry(d, "Dissocia1")->isEnabled());
            // The name as typed now, not yet saved, names the birthday.
            child<QLineEdit>(d, "Edit_ragsoc")->setText("Anna Maria");
            // Registered inside the outer callback so that it catches the yearly-task dialog that
            // Modifica1 opens; it reads the proposed description and confirms with
            // Insert-and-close.
            whenModalOpens("AggYearForm", [&](QWidget* y) {
                description = child<QLineEdit>(y, "Edit_id")->text();
                child<QPushButton>(y, "SpeedButtonAddClose")->click();
            });
            entry(d, "Modifica1")->trigger();
            // Read after the yearly dialog has closed: the button now shows a date, the entry
            // reads Modify and searching for a task is disabled.
            button = birthday->text();
            menuCaption = entry(d, "Modifica1")->text();
            searchEnabled = entry(d, "Cerca1")->isEnabled();
            static_cast<QDialog*>(d)->reject();
        });
        dialogs.openModify(codcon);
        QCOMPARE(description, "Birthday of Anna Maria");
        QCOMPARE(menuCaption, "Modify");
        QVERIFY(!searchEnabled);
        // yearlyTasksChanged fires once for the one inserted task, and that task is linked to the
        // contact.
        QCOMPARE(yearly.count(), 1);
        const QList<LinkedTask> linked = linkedYearlyTasks(m_f->db, codcon);
        QCOMPARE(linked.size(), 1);
        QCOMPARE(button, store::Settings::formatDate(QDate(2026, 3, 17), m_f->settings.dataYear(),
                                                     m_f->locale));
        // The task's attachment is the contact's e-mail as a mailto: link.
        QCOMPARE(m_f->row(linked.first().codimp)->fieldByName("allegato").asString(),
                 "mailto:anna@example.com");

        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // The command-line agenda runs on the fixture's clock, folder and locale against the
        // archive; a day one year later lists the task with kind Y and blank times, which shows
        // that it repeats every year.
        cli::Environment env;
        env.clock = &m_f->clock;
        env.programFolder = m_f->state.programFolder;
        env.locale = m_f->locale;
        QCOMPARE(cli::runCommandLine({"--agenda", "2027-03-17", "--archive", m_f->folder.path()},
                                     outStream, errStream, env),
                 std::optional<int>(0));
        QVERIFY2(out.contains("2027-03-17\t  :  \t  :  \tY\tBirthday of Anna Maria\n"),
                 qPrintable(out + err));

        // Unlink from the contact: the task stays, unlinked.
        m_f->prompter.answers.enqueue(true);
        whenModalOpens("ModConForm", [&](QWidget* d) {
            entry(d, "Dissocia1")->trigger();
            button = child<QToolButton>(d, "SpeedButtonCompleanno")->text();
            static_cast<QDialog*>(d)->reject();
        });
        dialogs.openModify(codcon);
        QCOMPARE(m_f->prompter.shown.last().text,
                 " Delete the link of \"Anna\" with the task \"Birthday of Anna Maria\"");
        QCOMPARE(button, "Birthday");
        QVERIFY(linkedYearlyTasks(m_f->db, codcon).isEmpty());
        // The task itself survives; one task remains, linked to no contact.
        QCOMPARE(m_f->taskCount(), 1);
    }

    // Search asks only about tasks nobody else's birthday; Delete removes
    // the linked task after the list's own question.
    void searchAndDelete()
    {
        const qint64 codcon = store(anna());
        ContactFields bianchi;
        bianchi.name = "Anna Bianchi";
        const qint64 other = store(bianchi);
        // One yearly task already linked to another contact, and one linked to nobody.
        calendar::TaskDraft taken = draftOn(QDate(1980, 5, 1), "Anna Bianchi");
        taken.linkedContact = other;
        m_f->add("Y", taken);
        const qint64 free = m_f->add("Y", draftOn(QDate(1990, 6, 2), "Anna's day"));
        auto dialog = modify(codcon);
        // Yes to the only question the search asks, which is about Anna's day; the task linked to
        // Anna Bianchi is never offered.
        m_f->prompter.answers.enqueue(true);
        entry(dialog.get(), "Cerca1")->trigger();
        QCOMPARE(m_f->prompter.shown.size(), 1);
        QCOMPARE(m_f->prompter.shown.first().text, " Link \"Anna\" with the task \"Anna's day\"");
        QCOMPARE(linkedYearlyTasks(m_f->db, codcon).first().codimp, free);
        QCOMPARE(linkedYearlyTasks(m_f->db, other).size(), 1);
        // Once a task is linked, Elimina2 is enabled; it deletes the linked task itself.
        QVERIFY(entry(dialog.get(), "Elimina2")->isEnabled());

        // Yes to the delete question.
        m_f->prompter.answers.enqueue(true);
        entry(dialog.get(), "Elimina2")->trigger();
        QVERIFY(m_f->prompter.shown.last().text.startsWith(
            " You are in order to eliminate \"Anna's day"));
        // The task row is gone and the birthday button reads Birthday again.
        QCOMPARE(m_f->row(free)->recordCount(), 0);
        QCOMPARE(child<QToolButton>(dialog.get(), "SpeedButtonCompleanno")->text(), "Birthday");
        // The other contact's birthday stays, still linked.
        const QList<LinkedTask> kept = linkedYearlyTasks(m_f->db, other);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().id, "Anna Bianchi");
        QCOMPARE(m_f->taskCount(), 1);

        // With the typed name changed to Zoe, the search offers no task and says so, quoting the
        // typed name.
        child<QLineEdit>(dialog.get(), "Edit_ragsoc")->setText("Zoe");
        entry(dialog.get(), "Cerca1")->trigger();
        QCOMPARE(m_f->prompter.shown.last().text,
                 "I have not find a yearly task to associate with \"Zoe\"");
    }
};

QTEST_MAIN(TestContactDialog)
#include "tst_contactdialog.moc"

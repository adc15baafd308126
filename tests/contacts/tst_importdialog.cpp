/*
 * Drives the contact import dialog against a new archive for each test. A test loads a delimited
 * file, checks what the dialog guessed (delimiter, header skip, and the column picked for each
 * contact field), then goes to the mapping page with ButtonNext and imports with ButtonImport or
 * runImport. It reads the result back from CRcon63. Messages go to the fixture's prompter, which
 * records each text in shown and takes Yes/No replies from answers; an empty queue gives No, as
 * the reimport step relies on. Test files are written into one temporary folder kept for the whole
 * run.
 */
#include "calendar/repository.h"
#include "contacts/ui/importdialog.h"
#include "shared/groups.h"
#include "store/sqlerror.h"
#include "ui/windowfixture.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <sqlite3.h>

using namespace contacts;
using contacts::ui::ImportDialog;

class TestImportDialog final : public QObject
{
    Q_OBJECT
private:
    // Created anew in init, so each test starts with an empty archive and prompter.
    std::unique_ptr<WindowFixture> m_fx;
    // Lives as long as the test object. file() rewrites a name if a later test uses it again.
    QTemporaryDir m_files;

    // The dialog works on the fixture's database, settings and services. Each test owns its
    // dialog, which is destroyed when the test returns, before cleanup drops the fixture.
    std::unique_ptr<ImportDialog> dialog()
    {
        return std::make_unique<ImportDialog>(m_fx->archive.db, m_fx->settings, m_fx->services);
    }
    // Any failure or short write stops the whole run, so no test goes on with a wrong file.
    // Returns the full path for load().
    QString file(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_files.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return f.fileName();
    }
    // Lists names in codcon order, so the comparisons check both what was written and in which
    // order.
    QStringList names()
    {
        store::Query q(m_fx->archive.db);
        q.setSql({"SELECT ragsoc FROM CRcon63 ORDER BY codcon"});
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fieldByName("ragsoc").asString();
        return out;
    }
    template <typename T> T* child(const QWidget& w, const char* name)
    {
        return WindowFixture::find<T>(w, name);
    }

private slots:
    void init() { m_fx = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fx.reset(); }

    // A complete export maps itself and skips its header line.
    void completeExportMapsItself()
    {
        auto d = dialog();
        // Next stays disabled until a file is loaded.
        QVERIFY(!child<QPushButton>(*d, "ButtonNext")->isEnabled());
        // The box is ticked before load, and options() afterwards reports deleteAll false: loading
        // a file clears it.
        child<QCheckBox>(*d, "CheckBoxDelete")->setChecked(true);
        d->load(file("export.csv", "Name;Company;Phone;Mobile;Skype;Fax;E-mail;Web;Address;Note;"
                                   "Group\r\nAnna Rossi;ACME;06 1;;;;;;\"Via Roma 1\nRoma\";;"
                                   "Work\r\n"));
        QCOMPARE(child<QLabel>(*d, "LabelStatus")->text(), "Contacts in the file: 2");
        const QAbstractItemModel* preview =
            child<QTableView>(*d, "StringGridImportPreview")->model();
        QCOMPARE(preview->columnCount(), 11);
        QCOMPARE(preview->rowCount(), 1);
        QCOMPARE(preview->headerData(8, Qt::Horizontal).toString(), "Address");
        QCOMPARE(preview->index(0, 8).data().toString(), "Via Roma 1\nRoma");
        QCOMPARE(d->mapping(), completeExportMapping());
        QVERIFY(d->options().skipFirstLine);
        QVERIFY(!d->options().deleteAll);
        QCOMPARE(d->options().mode, ImportMode::SkipDuplicates);
        QCOMPARE(d->picker(ImportField::Name, 0)->currentText(), "Name");

        // The spy is set before the clicks, so the one emission for the finished import is
        // counted.
        QSignalSpy imported(d.get(), &ImportDialog::contactsImported);
        child<QPushButton>(*d, "ButtonNext")->click();
        child<QPushButton>(*d, "ButtonImport")->click();
        QCOMPARE(names(), QStringList({"Anna Rossi"}));
        QCOMPARE(child<QLabel>(*d, "LabelCounter")->text(), "1");
        QCOMPARE(child<QLabel>(*d, "LabelReportTitle")->text(), "Contacts imported");
        QCOMPARE(imported.size(), 1);
    }

    // Another address book's export (here Google Contacts, with commas)
    // maps itself: the delimiter, the name from three columns, the phones.
    void otherAddressBookMapsItself()
    {
        auto d = dialog();
        // This file is comma-separated, and load must find the comma itself.
        d->load(CORVANDINE_TEST_DATA "/google-contacts.csv");
        QCOMPARE(child<QComboBox>(*d, "ComboBoxDelimiter")->currentText(), ",");
        QCOMPARE(child<QLabel>(*d, "LabelStatus")->text(), "Contacts in the file: 2");
        // The contact's name is assembled from three columns, one picker each, in this order; the
        // imported name joins them with blanks.
        QCOMPARE(d->picker(ImportField::Name, 0)->currentText(), "First Name");
        QCOMPARE(d->picker(ImportField::Name, 1)->currentText(), "Middle Name");
        QCOMPARE(d->picker(ImportField::Name, 2)->currentText(), "Last Name");
        QCOMPARE(d->picker(ImportField::Phone, 1)->currentText(), "Phone 2 - Value");
        QVERIFY(d->options().skipFirstLine);
        // For looking at, when asked for.
        if (const QString shots = qEnvironmentVariable("CORVANDINE_SHOTS"); !shots.isEmpty()) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            d->grab().save(shots + "/ical-import-google-csv.png");
        }
        child<QPushButton>(*d, "ButtonNext")->click();
        if (const QString shots = qEnvironmentVariable("CORVANDINE_SHOTS"); !shots.isEmpty())
            d->grab().save(shots + "/ical-import-google-mapping.png");
        child<QPushButton>(*d, "ButtonImport")->click();
        QCOMPARE(names(), QStringList({"Giulia Maria Conti"}));
    }

    // Nothing maps itself in another file; the pickers offer its columns and
    // an empty entry. Without a name nothing is written; a second import of
    // the same file is asked about.
    void mappingAndReimport()
    {
        auto d = dialog();
        // The delimiter is chosen before load, so the file is split with it.
        child<QComboBox>(*d, "ComboBoxDelimiter")->setCurrentIndex(1);
        d->load(CORVANDINE_TEST_DATA "/contacts-utf8.csv");
        QComboBox* name = d->picker(ImportField::Name, 0);
        QCOMPARE(name->count(), 8);
        // The empty entry is current, so no field is mapped, as the mapping() check confirms.
        QCOMPARE(name->currentText(), "");
        QCOMPARE(d->mapping(), ImportMapping());
        child<QPushButton>(*d, "ButtonNext")->click();
        // Importing with no Name column shows a message and writes nothing.
        d->runImport();
        QCOMPARE(m_fx->prompter.shown.size(), 1);
        QCOMPARE(m_fx->prompter.shown[0].text,
                 "You must associate at least the field \"Name\".\rContacts without a name in "
                 "the file will not be imported.");
        QVERIFY(names().isEmpty());

        // The first column feeds Name and the second the surname. They are joined with a blank,
        // and skipping the header leaves three contacts.
        name->setCurrentIndex(0);
        child<QComboBox>(*d, "ComboBox_cognome")->setCurrentIndex(1);
        child<QCheckBox>(*d, "CheckBoxSaltaPrima")->setChecked(true);
        // CreateNew makes a second accepted import add copies: 3 rows become 6.
        child<QComboBox>(*d, "ComboBoxModalita")->setCurrentIndex(int(ImportMode::CreateNew));
        d->runImport();
        QCOMPARE(names(), QStringList({"Anna Rossi", "Smith, John", "Jürgen Müller"}));

        // The answers queue is empty here, so the re-import question gets No and nothing is
        // written.
        d->runImport(); // answered No
        QCOMPARE(m_fx->prompter.shown.size(), 2);
        QVERIFY(m_fx->prompter.shown[1].text.startsWith("Do you want to re-import \""));
        QCOMPARE(names().size(), 3);
        m_fx->prompter.answers.enqueue(true);
        d->runImport();
        QCOMPARE(names().size(), 6);
    }

    // A file that cannot be read whole is refused with its line.
    void brokenFile()
    {
        auto d = dialog();
        d->load(CORVANDINE_TEST_DATA "/unclosed-quote.csv");
        QCOMPARE(m_fx->prompter.shown.size(), 1);
        QVERIFY(m_fx->prompter.shown[0].text.startsWith("Line 3: "));
        QVERIFY(!child<QPushButton>(*d, "ButtonNext")->isEnabled());
        QCOMPARE(child<QTableView>(*d, "StringGridImportPreview")->model()->rowCount(), 0);
    }

    // A UTF-8 file cut short inside its last letter keeps its accents; the
    // user is told of the broken end.
    void cutFileStaysUtf8()
    {
        auto d = dialog();
        // The last line ends inside a two-byte character. The preview keeps the earlier accents
        // and ends that value in U+FFFD, one warning is shown, and the file can still be imported.
        d->load(file("cut.csv", "Name\n\xC3\x89lodie\nZo\xC3"));
        const QAbstractItemModel* preview =
            child<QTableView>(*d, "StringGridImportPreview")->model();
        QCOMPARE(preview->index(0, 0).data().toString(), "Élodie");
        QCOMPARE(preview->index(1, 0).data().toString(), "Zo\uFFFD");
        QCOMPARE(m_fx->prompter.shown.size(), 1);
        QVERIFY2(m_fx->prompter.shown[0].text.contains("cut short"),
                 qPrintable(m_fx->prompter.shown[0].text));
        QVERIFY(child<QPushButton>(*d, "ButtonNext")->isEnabled());
    }

    // Escape pressed while importing stops it; what was written stays and
    // the counter turns red.
    void escapeStops()
    {
        // 2000 rows keep the import running long enough for the posted Escape to be handled while
        // it shows progress.
        QByteArray bytes = "Name\n";
        for (int i = 0; i < 2000; ++i)
            bytes += "Contact " + QByteArray::number(i) + "\n";
        auto d = dialog();
        d->show();
        d->load(file("many.csv", bytes));
        d->picker(ImportField::Name, 0)->setCurrentIndex(0);
        child<QPushButton>(*d, "ButtonNext")->click();
        // The key event waits in the queue until runImport processes events. So Escape arrives
        // mid-import, not before it starts.
        QCoreApplication::postEvent(
            d.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        d->runImport();
        QVERIFY(names().size() < 2000);
        // The counter must equal the rows actually written, and the write stays in the archive
        // after the stop.
        QCOMPARE(child<QLabel>(*d, "LabelCounter")->text(), QString::number(names().size()));
        QCOMPARE(child<QLabel>(*d, "LabelCounter")->palette().color(QPalette::Window),
                 QColor(Qt::red));
        QVERIFY(d->isVisible());
    }

    // While the import shows its progress, the window's timers run: the
    // day change's purge of past one-shot tasks is a write of its own. An
    // import that then fails undoes its own writes only, and another
    // program is never kept waiting while the progress is shown.
    void timerWriteDuringImportIsItsOwn()
    {
        // The test opens the database file directly with SQLite, so it is skipped when the archive
        // location is not that file.
        if (m_fx->archive.location != m_fx->archive.databasePath())
            QSKIP("the engine refuses a contact through a trigger of the file engine");
        // A past one-shot task marked DeleteAfter gives the day-change purge a row to delete.
        calendar::TaskDraft past = draftOn(QDate(2026, 1, 5), "Past");
        past.oneShotOption = calendar::OneShotOption::DeleteAfter;
        m_fx->write(calendar::kind::OneShot, past);
        // Another connection adds it: the program's statements are split at
        // semicolons.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(m_fx->archive.databasePath().toUtf8().constData(), &raw), SQLITE_OK);
        // The trigger aborts any insert of the name Boom. Its body holds a semicolon, which is why
        // it goes through a raw connection.
        const int made =
            sqlite3_exec(raw,
                         "CREATE TRIGGER refuse BEFORE INSERT ON CRcon63 WHEN "
                         "NEW.ragsoc = 'Boom' BEGIN SELECT RAISE(ABORT, 'no Boom'); END",
                         nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        QCOMPARE(made, SQLITE_OK);

        auto d = dialog();
        d->show();
        // Boom is the third row, so two inserts succeed before the failure. names() being empty
        // afterwards proves those two are undone.
        d->load(file("boom.csv", "Name\nAnna\nBruno\nBoom\n"));
        d->picker(ImportField::Name, 0)->setCurrentIndex(0);
        child<QCheckBox>(*d, "CheckBoxSaltaPrima")->setChecked(true);
        child<QPushButton>(*d, "ButtonNext")->click();
        bool purged = false;
        bool insideImport = false;
        // A zero-delay timer runs once the import lets events through. It records whether a
        // transaction is open at that moment and performs the purge, as a window timer would.
        QTimer::singleShot(0, this, [&] {
            insideImport = m_fx->archive.db.inTransaction();
            store::Query general(m_fx->archive.db);
            calendar::purgeDeleteAfterTasks(general, WindowFixture::day());
            purged = true;
        });
        // The trigger's abort reaches the caller as store::SqlError.
        QVERIFY_THROWS_EXCEPTION(store::SqlError, d->runImport());
        QVERIFY(purged);
        QVERIFY(!insideImport);
        QVERIFY(!m_fx->archive.db.inTransaction());
        QVERIFY(names().isEmpty());
        store::Query q(m_fx->archive.db);
        q.setSql({"SELECT COUNT(*) AS n FROM CRarc66 WHERE id = 'Past'"});
        q.open();
        // The purge removed the past task even though the import failed: its delete was committed
        // on its own, outside the import's undone writes.
        QCOMPARE(q.fieldByName("n").asInteger(), 0);
    }

    // "Add group" offers the day's import group, chosen, and lists it after.
    void addGroup()
    {
        auto d = dialog();
        auto* group = child<QComboBox>(*d, "ComboBox_Contact_Group");
        // The offered group is the fixture day's import group. Its box stays disabled until the
        // checkbox is ticked.
        QCOMPARE(group->currentText(), "Imported-2026-05-20");
        QVERIFY(!group->isEnabled());
        child<QCheckBox>(*d, "CheckBox_AssegnaGruppo")->setChecked(true);
        QVERIFY(group->isEnabled());
        d->load(file("one.csv", "Name;Group\nAnna;Work\n"));
        d->picker(ImportField::Name, 0)->setCurrentIndex(0);
        // Entry 1 picks the file's second column as the group. The stored value is the file's
        // group, a blank, then the import group.
        d->picker(ImportField::Group, 0)->setCurrentIndex(1);
        child<QCheckBox>(*d, "CheckBoxSaltaPrima")->setChecked(true);
        QSignalSpy imported(d.get(), &ImportDialog::contactsImported);
        d->runImport();
        QCOMPARE(imported.value(0).value(0).toBool(), true);
        // The new group must also join the list the archive keeps under 'C'.
        QVERIFY(shared::groups::load(m_fx->archive.db, u'C').contains("Imported-2026-05-20"));
        store::Query q(m_fx->archive.db);
        q.setSql({"SELECT gruppo FROM CRcon63"});
        q.open();
        QCOMPARE(q.fieldByName("gruppo").asString(), "Work Imported-2026-05-20");
    }
};

QTEST_MAIN(TestImportDialog)
#include "tst_importdialog.moc"

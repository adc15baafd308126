// Writes that fail half-way, on the real window: a backup the disk cannot
// hold, an iCalendar or vCard import the engine stops after some of its
// rows. Each press goes through the event loop, where the program's own
// error report catches what the press throws: the user is told, and nothing
// is lost or left half-written.
#include "../archivedump.h"
#include "app/application.h"
#include "app/ui/optionstab.h"
#include "calendar/dailymodel.h"
#include "calendar/ui/today/todayview.h"
#include "contacts/ui/contactspage.h"
#include "mainwindowrig.h"
#include "store/transaction.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

using app::TMainForm;
using Kind = platform::Prompter::Kind;

namespace {

app::Application& application()
{
    return *static_cast<app::Application*>(QCoreApplication::instance());
}

QByteArray bytesOf(const QString& path)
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

void exec(store::Database& db, const QString& text)
{
    store::Query q(db);
    q.setSql({text});
    q.execSql();
}

// Writes past `bytes` fail for as long as the object lives, as on a full disk.
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

} // namespace

class TestFailedWrites final : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowRig> r;

    // A press of an Options button as the user makes it: delivered by the
    // event loop, which the caller then runs until the press has shown its
    // effect. A whole press is one event, so its effect is all there then.
    void press(const char* name)
    {
        auto* button = r->window->options()->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(button && button->isEnabled(), name);
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    }

    // Presses and waits until the program has told something.
    void pressAndWaitForWords(const char* name)
    {
        const qsizetype told = r->prompter.shown.size();
        press(name);
        QTRY_VERIFY_WITH_TIMEOUT(r->prompter.shown.size() > told, 30000);
    }

    // The warning the press ended with, which must name what failed.
    void toldAWarning(const QString& naming)
    {
        QVERIFY(!r->prompter.shown.isEmpty());
        const auto& last = r->prompter.shown.last();
        QCOMPARE(last.kind, Kind::Warning);
        QVERIFY2(last.text.contains(naming, Qt::CaseInsensitive), qPrintable(last.text));
    }

private slots:
    void init()
    {
        r = std::make_unique<MainWindowRig>();
        application().setPrompter(&r->prompter);
        r->shown();
    }
    void cleanup()
    {
        application().setPrompter(nullptr);
        r.reset();
    }

    // The copy is written beside the older backup and swapped in only when
    // whole: the disk filling up half-way leaves the older one as it was and
    // no half copy behind, and the archive goes on.
    void aBackupThatFailsKeepsTheOlderOne()
    {
        {
            store::Transaction t(r->db);
            store::Query q(r->db);
            q.setSql({"INSERT INTO CRarc66 (id, note, flag) values (:id, :note, \"O\")"});
            for (int i = 0; i < 2000; ++i) {
                q.setText("id", QString("task %1").arg(i));
                q.setText("note", QString(400, QChar(u'a' + i % 26)));
                q.execSql();
            }
            t.commit();
        }
        const QString backups = r->dir.filePath("backups");
        QVERIFY(QDir().mkpath(backups));
        const QString target = QDir(backups).filePath("copy.abs");
        r->prompter.files.enqueue(target);
        press("SpeedButtonExport");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 30000);
        const QByteArray older = bytesOf(target);
        QVERIFY(older.size() > 500000);
        exec(r->db, "INSERT INTO CRarc66 (id, flag) values (\"after the backup\", \"O\")");
        const QStringList archive = testsupport::archiveDump(r->db);

        r->prompter.files.enqueue(target);
        r->prompter.answers.enqueue(true); // replace the older backup
        {
            FileSizeLimit full(200000);
            QVERIFY(full.isSet());
            pressAndWaitForWords("SpeedButtonExport");
        }
        QCOMPARE(r->prompter.shown.at(r->prompter.shown.size() - 2).text,
                 QString("Overwrite \"copy.abs\"?"));
        toldAWarning("copy.abs");
        QCOMPARE(bytesOf(target), older);
        QCOMPARE(QDir(backups).entryList(QDir::Files | QDir::Hidden), QStringList{"copy.abs"});
        QCOMPARE(testsupport::archiveDump(r->db), archive);

        // With room again the same press replaces it.
        r->prompter.files.enqueue(target);
        r->prompter.answers.enqueue(true);
        pressAndWaitForWords("SpeedButtonExport"); // the question
        QCOMPARE(r->prompter.shown.last().text, QString("Overwrite \"copy.abs\"?"));
        QCOMPARE(testsupport::archiveDump(target), archive);
    }

    // The engine refuses the third event (a rule of the archive that no two
    // tasks share a description stands in for a full disk or a lost server).
    void anICalendarImportStoppedHalfWayKeepsNothing()
    {
        exec(r->db, "CREATE UNIQUE INDEX OneDescription ON CRarc66 (id)");
        const QString day = r->clock.today().toString("yyyyMMdd");
        QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
        int uid = 0;
        for (const char* summary : {"Alpha", "Beta", "Alpha", "Gamma"})
            file += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(++uid)
                    + "@x\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + day.toLatin1()
                    + "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
        file += "END:VCALENDAR\r\n";
        write(r->dir.filePath("tasks.ics"), file);
        const QStringList before = testsupport::archiveDump(r->db);
        const int listed = r->window->today()->model().rowCount();

        r->prompter.files.enqueue(r->dir.filePath("tasks.ics"));
        pressAndWaitForWords("ButtonImportICalendar");
        toldAWarning("unique");
        QCOMPARE(testsupport::archiveDump(r->db), before);
        QCOMPARE(r->window->today()->model().rowCount(), listed);
        QVERIFY(!r->db.inTransaction());
    }

    // The cards' contacts are written and the first birthday too when the
    // engine refuses the second birthday: neither stays.
    void aVCardImportStoppedHalfWayKeepsNothing()
    {
        exec(r->db, "INSERT INTO CRarc66 (id, flag) values (\"Birthday of Bruno\", \"O\")");
        exec(r->db, "CREATE UNIQUE INDEX OneDescription ON CRarc66 (id)");
        write(r->dir.filePath("cards.vcf"), "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\n"
                                            "BDAY:1990-04-01\r\nEND:VCARD\r\n"
                                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bruno\r\n"
                                            "BDAY:1985-06-02\r\nEND:VCARD\r\n"
                                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Carla\r\n"
                                            "TEL:555 0101\r\nEND:VCARD\r\n");
        const QStringList before = testsupport::archiveDump(r->db);
        contacts::ui::ContactsPage& page = *r->window->contactsPage();
        const int listed = page.list().rowCount();

        auto* mode = r->window->options()->findChild<QComboBox*>("ComboBoxVCardMode");
        QVERIFY(mode);
        mode->setCurrentIndex(mode->findText("Create new"));
        r->prompter.files.enqueue(r->dir.filePath("cards.vcf"));
        pressAndWaitForWords("ButtonImportVCard");
        toldAWarning("unique");
        QCOMPARE(testsupport::archiveDump(r->db), before);
        QCOMPARE(page.list().rowCount(), listed);
        QVERIFY(!r->db.inTransaction());
    }
};

int main(int argc, char* argv[])
{
    app::Application app(argc, argv);
    TestFailedWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failedwrites.moc"

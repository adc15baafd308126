// Every way the command line refuses, in one table: whatever the command, a
// refusal ends with exit code 2 and one line on the error stream, naming the
// program and the reason, prints nothing else and writes nothing: not the
// archive, not a file, not a folder. The program itself runs each row, so the
// report (which the window library runs) is held to the same rule. A second
// table is made from the command table itself: every command, as it is added,
// is refused an unknown option, a missing value, a missing archive and a
// locked one.
#include "../calendar/archivefixture.h"
#include "cli/commandtable.h"
#include "commandrun.h"
#include "lock/passwordhash.h"
#include "todo/todorecord.h"

#include <QDir>

using testsupport::ArchiveState;

namespace {

// A call of each command that runs: on the archive of --archive, with the
// files of <in>, writing into <out>.
const QHash<QString, QStringList> Samples = {
    {"--agenda", {"--agenda", "2026-03-16"}},
    {"--export todo", {"--export", "todo", "<out>/todo.csv"}},
    {"--export plan", {"--export", "plan", "<out>/plan.csv"}},
    {"--export contacts", {"--export", "contacts", "<out>/contacts.csv"}},
    {"--import contacts", {"--import", "contacts", "<in>/good.csv"}},
    {"--export ics", {"--export", "ics", "<out>/tasks.ics"}},
    {"--import ics", {"--import", "ics", "<in>/good.ics"}},
    {"--export vcf", {"--export", "vcf", "<out>/cards.vcf"}},
    {"--import vcf", {"--import", "vcf", "<in>/good.vcf"}},
    {"--report", {"--report", "todo", "--pdf", "<out>/todo.pdf"}},
    {"--almanac", {"--almanac", "2019-01-21"}},
    {"--help", {"--help"}},
    {"--version", {"--version"}},
};

} // namespace

class TestRefusals final : public QObject
{
    Q_OBJECT
    std::unique_ptr<ArchiveFixture> m_archive;
    // A file archive the window opens locked, and one the samples may write.
    std::unique_ptr<ArchiveFixture> m_locked;
    std::unique_ptr<ArchiveFixture> m_scratch;
    QTemporaryDir m_inputs;

    // What --archive names: the folder, or a server archive's address.
    QString archive() const
    {
        return testsupport::onTestServer() ? m_archive->location : m_archive->folder.path();
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(m_inputs.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }

private slots:
    // An archive with something in every list, and the files the imports
    // are given.
    void initTestCase()
    {
        m_archive = std::make_unique<ArchiveFixture>();
        ArchiveFixture& a = *m_archive;
        a.add("O", draftOn(QDate(2026, 3, 16), "dentist"));
        todo::ToDoEntry e;
        e.id = "Taxes";
        todo::insertEntry(*a.general, e);
        a.general->setSql({"INSERT INTO CRcon63 (ragsoc, tel, gruppo) VALUES ('Anna', '06 1', "
                           "'Work')"});
        a.general->execSql();
        a.db.close();
        write("good.csv", "Name;Phone\nBruno;555\n");
        write("broken.csv", "Name;Note\nBruno;\"open\nCarla;x\n");
        write("nameless.csv", "Who;Phone\nBruno;555\n");
        write("good.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//refusals//EN\r\n"
                          "BEGIN:VEVENT\r\nUID:1@refusals\r\nDTSTAMP:20260101T000000Z\r\n"
                          "DTSTART;VALUE=DATE:20260316\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
                          "END:VCALENDAR\r\n");
        write("good.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bruno\r\nN:;Bruno;;;\r\n"
                          "END:VCARD\r\n");
        m_scratch = std::make_unique<ArchiveFixture>(ArchiveFixture::Place::File);
        m_scratch->db.close();
        m_locked = std::make_unique<ArchiveFixture>(ArchiveFixture::Place::File);
        m_locked->add("O", draftOn(QDate(2026, 3, 16), "dentist"));
        m_locked->general->setSql({"UPDATE CRset63 SET psw = :psw, blocco = 'Y'"});
        m_locked->general->setText("psw", lock::hashPassword("Secret9"));
        m_locked->general->execSql();
        m_locked->db.close();
        write("cut.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\n");
    }

    // <archive> is the archive above, <empty> an empty folder, <garbage> a
    // folder whose archive file is junk, <out> the folder the run works in
    // and writes to, <in> the folder of the files above.
    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const QStringList& arguments, const char* message) {
            QTest::newRow(name) << arguments << QString::fromUtf8(message);
        };

        // The agenda and the exports of the documents.
        row("agenda: impossible date", {"--agenda", "2026-02-30", "--archive", "<archive>"},
            "bad date");
        row("agenda: not ISO", {"--agenda", "16/03/2026", "--archive", "<archive>"}, "bad date");
        row("agenda: zero days", {"--agenda", "--days", "0", "--archive", "<archive>"},
            "bad number of days");
        row("agenda: days not a number", {"--agenda", "--days", "x", "--archive", "<archive>"},
            "bad number of days");
        row("agenda: days without value", {"--agenda", "--days"}, "--days needs a value");
        row("days without agenda", {"--days", "3"}, "--days goes with --agenda");
        row("agenda: archive without value", {"--agenda", "--archive"},
            "--archive needs a value");
        row("agenda: stray argument",
            {"--agenda", "2026-03-16", "tomorrow", "--archive", "<archive>"},
            "unexpected argument");
        row("agenda: no archive there", {"--agenda", "--archive", "<empty>"}, "no archive at");
        row("agenda: not an archive", {"--agenda", "--archive", "<garbage>"}, "cannot read");
        row("agenda: server out of reach",
            {"--agenda", "--archive", "postgresql:///office?host=<empty>"},
            "Cannot reach the archive server");
        row("agenda: password in the server address",
            {"--agenda", "--archive", "postgresql://me:secret@localhost/office"},
            "holds a password");
        row("export without file", {"--export", "plan"}, "--export plan needs FILE");
        row("export without what", {"--export"},
            "--export needs what: todo, plan, contacts, ics or vcf");
        row("export of what", {"--export", "notes", "<out>/out.csv"},
            "bad export 'notes': expected todo, plan, contacts, ics or vcf");
        row("export plan: bad date",
            {"--export", "plan", "<out>/out.csv", "--date", "2026-13-01", "--archive",
             "<archive>"},
            "bad date");
        row("export todo: date without a plan",
            {"--export", "todo", "<out>/out.csv", "--date", "2026-03-16"},
            "--date goes with --export plan");
        row("date alone", {"--date", "2026-03-16"}, "--date goes with --export plan");
        row("export and agenda", {"--agenda", "--export", "todo", "<out>/out.csv"},
            "one at a time");
        row("export todo: no archive",
            {"--export", "todo", "<out>/out.csv", "--archive", "<empty>"}, "no archive at");
        row("export plan: not an archive",
            {"--export", "plan", "<out>/out.csv", "--archive", "<garbage>"}, "cannot read");
        row("export todo: file not writable",
            {"--export", "todo", "<empty>/missing/list.csv", "--archive", "<archive>"},
            "cannot write");

        // The almanac.
        row("almanac: word", {"--almanac", "tomorrow"}, "bad date");
        row("almanac: no such day", {"--almanac", "2019-02-29"}, "bad date");
        row("almanac: short month", {"--almanac", "2019-1-21"}, "bad date");
        row("almanac: hour 24", {"--almanac", "2019-01-21T24:00"}, "bad date");
        row("almanac: one-digit hour", {"--almanac", "2019-01-21T5:12"}, "bad date");
        row("almanac: seconds", {"--almanac", "2019-01-21T05:12:00"}, "bad date");
        row("almanac: blank for T", {"--almanac", "2019-01-21 05:12"}, "bad date");
        row("almanac: time apart", {"--almanac", "2019-01-21", "05:12"},
            "unexpected argument '05:12'");
        row("almanac: no days", {"--almanac", "--days", "0"}, "bad number of days");
        row("almanac: days not a number", {"--almanac", "--days", "many"}, "bad number of days");
        row("almanac: days without value", {"--almanac", "--days"}, "--days needs a value");
        row("almanac: other option", {"--almanac", "--archive", "/tmp"},
            "unexpected argument '--archive'");
        row("almanac with the agenda", {"--agenda", "--almanac"},
            "--agenda and --almanac go one at a time");

        // The address book.
        row("import contacts: no file", {"--import", "contacts", "--archive", "<archive>"},
            "--import contacts needs FILE");
        row("import: not contacts",
            {"--import", "notes", "<in>/good.csv", "--archive", "<archive>"},
            "bad import 'notes': expected contacts, ics or vcf");
        row("import contacts: mode",
            {"--import", "contacts", "<in>/good.csv", "--mode", "merge", "--archive", "<archive>"},
            "bad mode 'merge'");
        row("import contacts: delimiter",
            {"--import", "contacts", "<in>/good.csv", "--delimiter", ";;", "--archive",
             "<archive>"},
            "bad delimiter");
        row("import contacts: quote delimiter",
            {"--import", "contacts", "<in>/good.csv", "--delimiter", "\"", "--archive",
             "<archive>"},
            "bad delimiter");
        row("import contacts: empty group",
            {"--import", "contacts", "<in>/good.csv", "--group", " ", "--archive", "<archive>"},
            "--group needs a name");
        row("import contacts: layout",
            {"--import", "contacts", "<in>/good.csv", "--layout", "chopped", "--archive",
             "<archive>"},
            "unexpected argument '--layout'");
        row("export contacts: bad layout",
            {"--export", "contacts", "<out>/out.csv", "--layout", "wide", "--archive", "<archive>"},
            "bad layout 'wide'");
        row("export and import contacts",
            {"--export", "contacts", "<out>/out.csv", "--import", "contacts", "<in>/good.csv",
             "--archive", "<archive>"},
            "one at a time");
        row("import contacts: missing file",
            {"--import", "contacts", "<in>/none.csv", "--archive", "<archive>"}, "I cannot read");
        row("import contacts: broken file",
            {"--import", "contacts", "<in>/broken.csv", "--archive", "<archive>"}, "Line 2: ");
        row("import contacts: no name column",
            {"--import", "contacts", "<in>/nameless.csv", "--archive", "<archive>"},
            "names no \"Name\" column");
        row("export contacts: unwritable",
            {"--export", "contacts", "<out>/no/out.csv", "--archive", "<archive>"},
            "cannot write");
        row("export contacts: no archive",
            {"--export", "contacts", "<out>/out.csv", "--archive", "<empty>/nowhere"},
            "no archive at");

        // Calendars and address books of other programs.
        row("export ics: no file", {"--export", "ics", "--archive", "<archive>"},
            "--export ics needs FILE");
        row("export vcf: bad version",
            {"--export", "vcf", "<out>/x.vcf", "--vcard", "5.0", "--archive", "<archive>"},
            "bad vCard version '5.0'");
        row("export vcf: option of the other format",
            {"--export", "vcf", "<out>/x.vcf", "--include-suspended", "--archive", "<archive>"},
            "unexpected argument '--include-suspended'");
        row("import vcf: bad mode",
            {"--import", "vcf", "<in>/x.vcf", "--mode", "all", "--archive", "<archive>"},
            "bad mode 'all'");
        row("import ics: missing file",
            {"--import", "ics", "<in>/none.ics", "--archive", "<archive>"}, "cannot read");
        row("import ics: cut short", {"--import", "ics", "<in>/cut.ics", "--archive", "<archive>"},
            "cut short");
        row("import vcf: wrong kind of file",
            {"--import", "vcf", "<in>/cut.ics", "--archive", "<archive>"}, "not a vCard");
        row("export ics: unwritable",
            {"--export", "ics", "/proc/no/such/t.ics", "--archive", "<archive>"}, "cannot write");

        // What no command takes.
        row("unknown option, no command", {"--sync"}, "unknown option '--sync'");
        row("option of a command, no command", {"--pdf", "<out>/x.pdf"},
            "--pdf goes with --report");
        row("help with a command", {"--agenda", "--help"}, "--agenda and --help go one at a time");

        // The reports.
        row("report: kind", {"--report", "agenda", "--pdf", "x.pdf", "--archive", "<archive>"},
            "bad report");
        row("report: no file", {"--report", "plan", "--archive", "<archive>"},
            "--report needs --pdf FILE");
        row("report: date",
            {"--report", "plan", "--pdf", "x.pdf", "--date", "9/12", "--archive", "<archive>"},
            "bad date");
        row("report: days",
            {"--report", "plan", "--pdf", "x.pdf", "--days", "0", "--archive", "<archive>"},
            "bad number of days");
        row("report: date with a list",
            {"--report", "todo", "--pdf", "x.pdf", "--date", "2026-12-09", "--archive",
             "<archive>"},
            "--date and --days go with --report plan");
        row("report: stray",
            {"--report", "todo", "--pdf", "x.pdf", "extra", "--archive", "<archive>"},
            "unexpected argument");
        row("report: unwritable",
            {"--report", "todo", "--pdf", "<out>/no/x.pdf", "--archive", "<archive>"},
            "cannot write");
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        checkRefused(arguments, message);
    }

    // Each sample runs, so that a refusal below is the work of the one
    // argument it changes; and none but the report loads a window library
    // (the dynamic loader names every library it loads).
    void everyCommandHasASampleThatRuns()
    {
        QStringList names;
        for (const cli::CommandSpec& command : cli::commandTable())
            names << command.name();
        QCOMPARE(QStringList(Samples.keys()).size(), names.size());
        for (const cli::CommandSpec& command : cli::commandTable()) {
            const QString name = command.name();
            QVERIFY2(Samples.contains(name), qPrintable(name + " has no sample here"));
            QTemporaryDir out;
            QStringList arguments = Samples.value(name);
            if (command.archive != cli::ArchiveUse::None)
                arguments << "--archive" << m_scratch->folder.path();
            arguments.replaceInStrings("<out>", out.path());
            arguments.replaceInStrings("<in>", m_inputs.path());
            const testsupport::ProgramRun r = testsupport::runProgram(
                arguments, QByteArray(), {}, testsupport::loaderReportEnvironment());
            QVERIFY2(r.code == 0, qPrintable(name + ": " + r.err.right(300)));
            QVERIFY2(r.err.contains("libQt6Core"), "the loader reported nothing");
            const QStringList windowLibraries = testsupport::windowLibrariesIn(r.err);
            QVERIFY2(windowLibraries.isEmpty() != command.paints,
                     qPrintable(name + ": " + windowLibraries.join(' ')));
        }
    }

    // <locked> is an archive the window opens locked; no password comes.
    void everyCommandRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        for (const cli::CommandSpec& command : cli::commandTable()) {
            const QStringList sample = Samples.value(command.name());
            const auto row = [&command](const char* what, const QStringList& arguments,
                                        const QString& message) {
                QTest::newRow(qPrintable(command.name() + ": " + what)) << arguments << message;
            };
            row("unknown option", sample + QStringList{"--bogus"}, "unknown option '--bogus'");
            const auto valued = std::find_if(command.options.begin(), command.options.end(),
                                             [](const cli::OptionSpec& o) {
                                                 return !o.value.isEmpty() || !o.choices.isEmpty();
                                             });
            if (valued != command.options.end())
                row("missing value", sample + QStringList{valued->name},
                    valued->name + " needs a value");
            else if (!command.operand.isEmpty() && !command.operandOptional())
                row("missing operand", command.name().split(' '),
                    command.name() + " needs " + command.operand);
            if (command.archive == cli::ArchiveUse::None) {
                row("an archive", sample + QStringList{"--archive", "<archive>"},
                    "reads no archive");
                continue;
            }
            row("missing archive", sample + QStringList{"--archive", "<empty>"}, "no archive at");
            row("locked archive", sample + QStringList{"--archive", "<locked>"},
                "the archive is locked");
        }
    }
    void everyCommandRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        checkRefused(arguments, message);
    }

private:
    void checkRefused(QStringList arguments, const QString& message)
    {
        QTemporaryDir out;
        QTemporaryDir empty;
        QTemporaryDir garbage;
        QFile junk(garbage.filePath("coarc.abs"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        // Only a row that names an archive can reach it.
        const bool named = arguments.contains("<archive>");
        const ArchiveState before = named ? ArchiveState::of(m_archive->location) : ArchiveState();
        const ArchiveState locked = ArchiveState::of(m_locked->location);
        arguments.replaceInStrings("<archive>", archive());
        arguments.replaceInStrings("<locked>", m_locked->folder.path());
        arguments.replaceInStrings("<empty>", empty.path());
        arguments.replaceInStrings("<garbage>", garbage.path());
        arguments.replaceInStrings("<out>", out.path());
        arguments.replaceInStrings("<in>", m_inputs.path());

        const testsupport::ProgramRun r =
            testsupport::runProgram(arguments, QByteArray(), out.path());
        const QString err = QString::fromUtf8(r.err);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(err.startsWith("corvandine: ") && err.contains(message), qPrintable(err));
        QCOMPARE(err.count('\n'), 1);
        QVERIFY(err.endsWith('\n'));
        QVERIFY(!err.contains("secret"));

        if (named)
            COMPARE_ARCHIVE(ArchiveState::of(m_archive->location), before);
        COMPARE_ARCHIVE(ArchiveState::of(m_locked->location), locked);
        QCOMPARE(junk.size(), 4096);
        for (const QTemporaryDir* folder : {&out, &empty})
            QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                     QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRefusals)
#include "tst_refusals.moc"

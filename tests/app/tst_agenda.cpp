/*
 * Tests the command line outside the window. run() drives it in the same process with a clock
 * fixed at 07:00 on Monday 16 March 2026, an English locale and a temporary program folder.
 * initTestCase builds one small archive that most tests share; archive() passes its server address
 * or its folder. The tests compare agenda lines of tab-separated date, start, end, kind letter and
 * description with the plan and to-do exports, which are read back by a separate CSV reader.
 * Further tests check that reading leaves the archive unchanged, the arguments left for the
 * window, the real runner process and the libraries the program loads.
 */
#include "../calendar/archivefixture.h"
#include "../cli/commandrun.h"
#include "../csvreadback.h"
#include "cli/commandline.h"
#include "platform/testing/manualclock.h"
#include "todo/todorecord.h"

#include <QProcess>
#include <QRandomGenerator>

using namespace calendar;
using testsupport::ArchiveState;
using Run = testsupport::CommandRun;

class TestAgenda final : public QObject
{
    Q_OBJECT
    std::unique_ptr<ArchiveFixture> m_archive;
    QTemporaryDir m_program;
    // "Today" is 16 March, which defaultsToOneDayFromToday relies on.
    platform::ManualClock m_clock{QDateTime(QDate(2026, 3, 16), QTime(7, 0))};

    Run run(const QStringList& arguments, const QString& programFolder = QString())
    {
        cli::Environment env;
        env.clock = &m_clock;
        // An empty argument means the test case's own temporary program folder.
        env.programFolder = programFolder.isEmpty() ? m_program.path() : programFolder;
        env.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        return testsupport::runCommand(arguments, env);
    }

    // What --archive names: the folder, or a server archive's address.
    QString archive() const
    {
        return testsupport::onTestServer() ? m_archive->location : m_archive->folder.path();
    }

private slots:
    // A small archive: Monday 16 and Tuesday 17 March 2026.
    void initTestCase()
    {
        m_archive = std::make_unique<ArchiveFixture>();
        ArchiveFixture& a = *m_archive;
        const QDate monday(2026, 3, 16);
        // The description holds CR LF and a tab; the agenda is expected to print it as "Gym  with
        // Anna".
        TaskDraft gym = draftOn(QDate(2026, 1, 5), "gym\r\nwith\tAnna");
        gym.from = "18:00";
        gym.to = "19:30";
        // Dated Monday 5 January, it is expected on Monday 16 March. The "M" entry of 17 January
        // and the "Y" entry of 17 March 1980 are both expected on 17 March.
        a.add("W", gym);
        TaskDraft dentist = draftOn(monday, "dentist");
        dentist.from = "09:00";
        dentist.to = "10:00";
        a.add("O", dentist);
        TaskDraft hidden = draftOn(monday, "suspended call");
        // A suspended task must be left out of the agenda and the plan.
        hidden.suspended = true;
        a.add("O", hidden);
        a.add("M", draftOn(QDate(2026, 1, 17), "rent"));
        a.add("Y", draftOn(QDate(1980, 3, 17), "Birthday of \"Bob\""));
        TaskDraft lunch = draftOn(monday, "lunch, with Carla");
        lunch.from = "12:30";
        lunch.note = "table\r\nby the window";
        a.add("O", lunch);
        for (const auto& [id, priority] : {std::pair{"Tiles, blue", 3}, std::pair{"Taxes", 12}}) {
            todo::ToDoEntry e;
            e.id = QString::fromUtf8(id);
            e.priority = priority;
            todo::insertEntry(*a.general, e);
        }
        // Closed here, before any run opens the archive.
        a.db.close();
    }

    void printsTheDailyViewOfEachDay()
    {
        const Run r = run({"--agenda", "2026-03-16", "--days", "2", "--archive", archive()});
        QCOMPARE(r.code, std::optional<int>(0));
        QCOMPARE(r.err, QString());
        // A missing time is printed as "  :  ", and the rows are ordered by start time.
        QCOMPARE(r.out, QString("2026-03-16\t09:00\t10:00\tO\tDentist\n"
                                "2026-03-16\t12:30\t  :  \tO\tLunch, with Carla\n"
                                "2026-03-16\t18:00\t19:30\tW\tGym  with Anna\n"
                                "2026-03-17\t  :  \t  :  \tY\tBirthday of \"Bob\"\n"
                                "2026-03-17\t  :  \t  :  \tM\tRent\n"));
    }

    void defaultsToOneDayFromToday()
    {
        const Run r = run({"--archive", archive(), "--agenda"});
        QCOMPARE(r.code, std::optional<int>(0));
        // Three lines: the suspended call is left out of today's four tasks.
        QCOMPARE(r.out.count('\n'), 3);
        QVERIFY(r.out.startsWith("2026-03-16\t09:00"));
    }

    // The agenda only reads: times an earlier build stored with a one-digit
    // hour are printed and ordered as the clock runs all the same.
    void oneDigitHoursOfAnEarlierBuildComeInOrder()
    {
        ArchiveFixture a;
        for (const char* from : {"23:59", "9 :30", "10:00", " 8:15"}) {
            // A raw INSERT, so the odd times reach the table exactly as written.
            a.general->setSql({QString("INSERT INTO CRarc66 (id, flag, datefull, orario, orario2, "
                                       "sospeso, flagscad, flagfatto) values (\"at %1\", \"O\", "
                                       ":d, \"%1\", \"  :  \", \"N\", \"N\", \"N\")")
                                   .arg(QLatin1String(from))});
            a.general->setDate("d", QDate(2026, 3, 16));
            a.general->execSql();
        }
        a.db.close();
        const Run r = run({"--agenda", "2026-03-16", "--archive",
                           testsupport::onTestServer() ? a.location : a.folder.path()});
        // Ordered by time, not by text: as text "9 :30" would sort after "23:59". The time column
        // is normalised, while the description keeps the stored text.
        QCOMPARE(r.out, QString("2026-03-16\t08:15\t  :  \tO\tat  8:15\n"
                                "2026-03-16\t09:30\t  :  \tO\tat 9 :30\n"
                                "2026-03-16\t10:00\t  :  \tO\tat 10:00\n"
                                "2026-03-16\t23:59\t  :  \tO\tat 23:59\n"));
    }

    // The same iCalendar file imported into an archive file and into a server
    // archive gives the same agenda, day after day for 430 days.
    void anImportGivesTheSameAgendaOnAFileAndOnAServer()
    {
        if (!testsupport::onTestServer())
            QSKIP("needs the test server");
        ArchiveFixture source(ArchiveFixture::Place::File);
        // Seed 7 makes the 400 drafts the same on every run.
        QRandomGenerator random(7);
        const auto below = [&random](int n) { return int(random.bounded(n)); };
        const QString kinds[] = {"O", "W", "M", "Y"};
        for (int i = 0; i < 400; ++i) {
            // The dates spread over 400 days either side of 1 January 2026.
            TaskDraft d = draftOn(QDate(2026, 1, 1).addDays(below(800) - 400),
                                  QString("task %1, \"quoted\"; ünï").arg(i));
            // below(3) is 0 in one case of three, which gives no start time; the end time is
            // missing in half the cases.
            d.from = below(3) ? QString::asprintf("%02d:%02d", below(24), below(60)) : "  :  ";
            d.to = below(2) ? QString::asprintf("%02d:%02d", below(24), below(60)) : "  :  ";
            d.expires = below(3) == 0;
            d.expiry = d.date.addDays(below(500));
            d.everyOther = below(2);
            d.countYears = below(2);
            source.add(kinds[i % 4], d, QDate(2026, 1, 1));
        }
        source.db.close();
        QTemporaryDir files;
        const QString ics = files.filePath("tasks.ics");
        QCOMPARE(run({"--export", "ics", ics, "--archive", source.folder.path()}).code,
                 std::optional<int>(0));

        ArchiveFixture onFile(ArchiveFixture::Place::File);
        ArchiveFixture onServer;
        QVERIFY(onServer.location.startsWith("postgresql:"));
        onFile.db.close();
        onServer.db.close();
        QStringList agendas;
        for (const QString& archive : {onFile.folder.path(), onServer.location}) {
            const Run imported = run({"--import", "ics", ics, "--archive", archive});
            QVERIFY2(imported.code == std::optional<int>(0), qPrintable(imported.err));
            const Run first = run({"--agenda", "2026-01-01", "--days", "366", "--archive", archive});
            // 366 days from 1 January 2026 end on 1 January 2027, so the second run, starting 2
            // January, covers the next 64 days: 430 days with no gap and no overlap.
            const Run rest = run({"--agenda", "2027-01-02", "--days", "64", "--archive", archive});
            QVERIFY2(first.err.isEmpty() && rest.err.isEmpty(), qPrintable(first.err + rest.err));
            agendas << first.out + rest.out;
        }
        // Guards against two empty agendas comparing equal.
        QVERIFY(agendas[0].count('\n') > 1000);
        QCOMPARE(agendas[1], agendas[0]);
    }

    void emptyDayPrintsNothing()
    {
        const Run r = run({"--agenda", "2026-03-18", "--archive", archive()});
        QCOMPARE(r.code, std::optional<int>(0));
        QCOMPARE(r.out, QString());
    }

    // Without --archive the archive is found as the program finds it: the
    // default folder beside the program, or where "Net.txt" points.
    void findsTheArchiveLikeTheProgram()
    {
        QTemporaryDir program;
        QDir(program.path()).mkpath("myarcs");
        if (testsupport::onTestServer()) {
            // A whole office is pointed at a server archive by its address in Net.txt.
            QFile net(program.filePath("myarcs/Net.txt"));
            QVERIFY(net.open(QIODevice::WriteOnly));
            net.write(m_archive->location.toUtf8() + "\r\n");
        } else {
            QVERIFY(QFile::copy(m_archive->databasePath(), program.filePath("myarcs/coarc.abs")));
        }
        // Three lines means the archive was found through the myarcs folder beside the program.
        QCOMPARE(run({"--agenda", "2026-03-16"}, program.path()).out.count('\n'), 3);

        QTemporaryDir elsewhere;
        QFile net(program.filePath("myarcs/Net.txt"));
        QVERIFY(net.open(QIODevice::WriteOnly));
        // Points Net.txt at an empty folder: the run must end with code 2 and name that folder
        // with native separators.
        net.write(elsewhere.path().toUtf8() + "\r\n");
        net.close();
        const Run redirected = run({"--agenda", "2026-03-16"}, program.path());
        QCOMPARE(redirected.code, std::optional<int>(2));
        QVERIFY(redirected.err.contains(QDir::toNativeSeparators(elsewhere.path())));
    }

    // The plan file holds exactly the tasks the agenda lists for the day
    // (suspended ones left out), in the same order, with the same times.
    void exportedPlanIsTheAgendaOfTheDay_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("monday") << "2026-03-16";
        QTest::newRow("tuesday") << "2026-03-17";
        QTest::newRow("empty day") << "2026-03-18";
    }
    void exportedPlanIsTheAgendaOfTheDay()
    {
        QFETCH(QString, date);
        QTemporaryDir out;
        const QString file = out.filePath("plan.csv");
        const Run exported =
            run({"--export", "plan", file, "--date", date, "--archive", archive()});
        QCOMPARE(exported.code, std::optional<int>(0));
        QCOMPARE(exported.out + exported.err, QString());
        // Read by Python's csv module, so quoting is checked by a reader independent of this code.
        QList<QStringList> rows = testsupport::csvRowsByPython(file);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.takeFirst(), (QStringList{"FROM", "TO", "DESCRIPTION", "NOTE"}));

        // Each agenda line without its kind letter, which the plan does not have.
        QStringList fromAgenda;
        for (const QString& line :
             run({"--agenda", date, "--archive", archive()}).out.split('\n', Qt::SkipEmptyParts)) {
            QStringList fields = line.split('\t');
            // Index 3 is the kind letter, between the end time and the description.
            fields.removeAt(3);
            fromAgenda << fields.join('\t');
        }
        QStringList fromPlan;
        for (const QStringList& row : rows) {
            QCOMPARE(row.size(), 4);
            // The agenda turns a tab in a description into a blank.
            fromPlan << QStringList{date, row.at(0), row.at(1),
                                    QString(row.at(2)).replace('\t', ' ')}
                            .join('\t');
        }
        QCOMPARE(fromPlan, fromAgenda);
        if (date == "2026-03-16") {
            QCOMPARE(rows.at(1),
                     (QStringList{"12:30", "  :  ", "Lunch, with Carla", "table  by the window"}));
        }
    }

    void exportedToDoListIsEveryEntryByPriority()
    {
        QTemporaryDir out;
        const QString file = out.filePath("todo.csv");
        const ArchiveState before = ArchiveState::of(m_archive->location);
        QCOMPARE(run({"--export", "todo", file, "--archive", archive()}).code,
                 std::optional<int>(0));
        QCOMPARE(testsupport::csvRowsByPython(file),
                 (QList<QStringList>{{"DESCRIPTION", "PRIOR", "DONE", "NOTE"},
                                     {"Taxes", "12", "0", ""},
                                     {"Tiles, blue", "3", "0", ""}}));
        COMPARE_ARCHIVE(ArchiveState::of(m_archive->location), before);
    }

    // Reading never writes: not a row, not a key counter, not the settings.
    void leavesTheArchiveUntouched_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("agenda") << QStringList{"--agenda", "2026-03-01", "--days", "31"};
        QTest::newRow("plan") << QStringList{"--export", "plan", "<out>", "--date", "2026-03-16"};
        // An impossible date is refused, and even then nothing is written.
        QTest::newRow("refused date") << QStringList{"--agenda", "2026-02-30"};
    }
    void leavesTheArchiveUntouched()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir out;
        arguments.replaceInStrings("<out>", out.filePath("plan.csv"));
        const ArchiveState before = ArchiveState::of(m_archive->location);
        const Run r = run(arguments + QStringList{"--archive", archive()});
        // Checks only that the command line gave a code, that is, it handled the arguments instead
        // of leaving them to the window; the code itself may be an error.
        QVERIFY2(r.code, qPrintable(r.err));
        COMPARE_ARCHIVE(ArchiveState::of(m_archive->location), before);
    }

    void helpAndVersion()
    {
        const Run help = run({"--help"});
        QCOMPARE(help.code, std::optional<int>(0));
        QVERIFY(help.out.contains("--agenda [DATE] [--days N] [--archive DIR]"));
        const Run version = run({"--version"});
        QCOMPARE(version.code, std::optional<int>(0));
        QCOMPARE(version.out, QString("Corvandine Organizer " CORVANDINE_VERSION "\n"));
    }

    void windowStartsOtherwise_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("archive");
        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("control") << QStringList{"control"} << "";
        QTest::newRow("archive for the window")
            << QStringList{"--archive", "/tmp/second"} << "/tmp/second";
        // Qt takes its own options with one dash or two.
        QTest::newRow("Qt's platform") << QStringList{"--platform", "offscreen"} << "";
        QTest::newRow("Qt's style, one dash") << QStringList{"-style", "fusion", "control"} << "";
        QTest::newRow("Qt's style with its value")
            << QStringList{"--style=fusion", "--archive", "/tmp/second"} << "/tmp/second";
    }
    void windowStartsOtherwise()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, archive);
        const Run r = run(arguments);
        // No code means the window would start. archiveOverride still passes the --archive value
        // on to it.
        QVERIFY(!r.code);
        QVERIFY(r.out.isEmpty() && r.err.isEmpty());
        QCOMPARE(cli::archiveOverride(arguments).value_or(QString()), archive);
    }

    // The same through a real process: exit codes and standard streams.
    void asAProcess()
    {
        QProcess p;
        // AGENDA_RUNNER is the path of the runner program, which exits 99 where the window would
        // start.
        p.start(AGENDA_RUNNER, {"--agenda", "2026-03-16", "--archive", archive()});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput(),
                 QByteArray("2026-03-16\t09:00\t10:00\tO\tDentist\n"
                            "2026-03-16\t12:30\t  :  \tO\tLunch, with Carla\n"
                            "2026-03-16\t18:00\t19:30\tW\tGym  with Anna\n"));

        p.start(AGENDA_RUNNER, {"--agenda", "tomorrow"});
        QVERIFY(p.waitForFinished());
        // The refused date gives code 2, no output and exactly one error line.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QCOMPARE(p.readAllStandardError().count('\n'), 1);

        p.start(AGENDA_RUNNER, {"--archive", archive()});
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 99);
    }

    // The program itself answers its command line without loading the
    // window's libraries; the dynamic loader's own report names every
    // library it loads.
    void programLoadsNoWindowLibrary_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("version") << QStringList{"--version"} << 0;
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("agenda") << QStringList{"--agenda", "2026-03-16", "--archive", "<archive>"}
                                << 0;
        QTest::newRow("bad date") << QStringList{"--agenda", "tomorrow"} << 2;
        QTest::newRow("export") << QStringList{"--export", "todo", "<out>", "--archive",
                                               "<archive>"}
                                << 0;
    }
    void programLoadsNoWindowLibrary()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        arguments.replaceInStrings("<archive>", archive());
        QTemporaryDir out;
        arguments.replaceInStrings("<out>", out.filePath("out.csv"));
        const testsupport::ProgramRun r = testsupport::runProgram(
            arguments, QByteArray(), {}, testsupport::loaderReportEnvironment());
        QCOMPARE(r.code, code);
        // Without the library name, an empty list of window libraries could come from a loader
        // that reported nothing.
        QVERIFY2(r.err.contains("libQt6Core"), "the loader reported nothing");
        QCOMPARE(testsupport::windowLibrariesIn(r.err), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAgenda)
#include "tst_agenda.moc"

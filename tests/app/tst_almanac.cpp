/*
 * Runs the almanac command through the command-line layer and as the built program, then checks
 * its tab-separated output against published quarter phases of the Moon. run() gives each
 * in-process call a manual clock, so a run without a date resolves to that clock's day. The data
 * rows feed almanacAtPublishedPhases, which derives the expected phase angle and lit percentage
 * from each row's elongation. Further slots cover how the moment is chosen, the --days sequence
 * and the rounding of almanacLine, and asTheProgram checks exit codes, streams and the libraries
 * the loader reports.
 */
#include "../cli/commandrun.h"
#include "astro/almanac.h"
#include "cli/commandline.h"
#include "platform/testing/manualclock.h"

#include <QProcess>
#include <QtTest>
#include <cmath>
#include <numbers>

using Run = testsupport::CommandRun;

namespace {

// Folds a phase angle in 0..360 onto 0..180, so a waning angle compares with the same expected
// value as a waxing one: 269.9 becomes 90.1.
double unsignedAngle(double phase)
{
    return phase <= 180.0 ? phase : 360.0 - phase;
}

} // namespace

class TestAlmanac final : public QObject
{
    Q_OBJECT
    platform::ManualClock m_clock{QDateTime(QDate(2026, 3, 16), QTime(7, 0))};

    // Every call gets the test's manual clock, which is what makes a bare --almanac stand for the
    // clock's day in moments().
    Run run(const QStringList& arguments)
    {
        cli::Environment env;
        env.clock = &m_clock;
        env.programFolder = QStringLiteral("/nonexistent-program-folder");
        return testsupport::runCommand(arguments, env);
    }

private slots:
    // Quarters of January 2019 as the celestial-navigation almanac at
    // celnav.nl tabulates them (UT1, with the Moon's elongation): the phase
    // angle is 180° less the elongation less the angle at the Sun (about
    // 0.147° · sin ψ); waxing below 180, waning above.
    void almanacAtPublishedPhases_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("season");
        QTest::addColumn<double>("elongation");
        // New and full moon rows use 0, because near 0 or 180 the computed angle may fall on
        // either side.
        QTest::addColumn<int>("side"); // -1 waxing, +1 waning, 0 either
        QTest::newRow("new moon") << "2019-01-06T01:41"
                                  << "Capricorn"
                                  << "Winter" << (1 + 2.0 / 60) << 0;
        QTest::newRow("first quarter") << "2019-01-14T06:45"
                                       << "Capricorn"
                                       << "Winter" << 90.0 << -1;
        QTest::newRow("full moon") << "2019-01-21T05:12"
                                   << "Aquarius"
                                   << "Winter" << (179 + 37.4 / 60) << 0;
        QTest::newRow("last quarter") << "2019-01-27T21:10"
                                      << "Aquarius"
                                      << "Winter" << 90.0 << +1;
        QTest::newRow("full moon of July") << "2019-07-16T21:30"
                                           << "Cancer"
                                           << "Summer" << (179 + 24.7 / 60) << 0;
    }
    void almanacAtPublishedPhases()
    {
        QFETCH(QString, when);
        QFETCH(QString, sign);
        QFETCH(QString, season);
        QFETCH(double, elongation);
        QFETCH(int, side);
        const Run r = run({"--almanac", when});
        QCOMPARE(r.code, std::optional<int>(0));
        QVERIFY(r.err.isEmpty());
        QVERIFY(r.out.endsWith('\n'));
        // The trailing newline is removed before splitting, so the last field holds no newline;
        // the five fields are date, sign, season, phase angle and lit percentage.
        const QStringList fields = r.out.chopped(1).split('\t');
        QCOMPARE(fields.size(), 5);
        // The date field is only the date part of the input moment, its first ten characters.
        QCOMPARE(fields.at(0), when.left(10));
        QCOMPARE(fields.at(1), sign);
        QCOMPARE(fields.at(2), season);
        // For the first quarter, elongation 90 gives 180 − 90 − 0.147 · sin 90° = 89.853.
        const double expected =
            180.0 - elongation - 0.147 * std::sin(elongation * std::numbers::pi / 180.0);
        const double angle = fields.at(3).toDouble();
        QVERIFY2(std::abs(unsignedAngle(angle) - expected) < 0.1, qPrintable(fields.at(3)));
        // Only rows that name a side check it: an angle above 180 must be a waning row.
        if (side != 0)
            QCOMPARE(angle > 180.0, side > 0);
        // Continuing the example, 50 · (1 + cos 89.853°) ≈ 50.13 percent lit.
        const double lit = 50.0 * (1.0 + std::cos(expected * std::numbers::pi / 180.0));
        QVERIFY2(std::abs(fields.at(4).toDouble() - lit) < 0.1, qPrintable(fields.at(4)));
        // One decimal each.
        QCOMPARE(fields.at(3).section('.', 1).size(), 1);
        // section('.', 1) takes the text after the first dot, so a size of 1 means exactly one
        // decimal.
        QCOMPARE(fields.at(4).section('.', 1).size(), 1);
    }

    // The moment: 12:00 of the day unless a time is given, today without a
    // date, the same clock time on each following day.
    void moments()
    {
        QCOMPARE(run({"--almanac", "2019-01-21"}).out, run({"--almanac", "2019-01-21T12:00"}).out);
        // A date alone must not mean midnight: the output differs from the same date at 00:00.
        QVERIFY(run({"--almanac", "2019-01-21"}).out != run({"--almanac", "2019-01-21T00:00"}).out);
        QCOMPARE(run({"--almanac"}).out, run({"--almanac", "2026-03-16"}).out);

        const Run days = run({"--almanac", "2019-01-20T05:12", "--days", "3"});
        QCOMPARE(days.code, std::optional<int>(0));
        const QStringList lines = days.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).startsWith("2019-01-20\t"));
        // The second line must match a separate run one day later at the same clock time, so each
        // step adds one day and keeps the time.
        QCOMPARE(lines.at(1) + '\n', run({"--almanac", "2019-01-21T05:12"}).out);
        QVERIFY(lines.at(2).startsWith("2019-01-22\tAquarius\tWinter\t"));
        // Days run over the month and the year, 29 February included.
        const QStringList leap =
            run({"--almanac", "2024-02-28", "--days", "3"}).out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(leap.size(), 3);
        // Stepping from the 28th passes through the leap day before reaching March.
        QVERIFY(leap.at(1).startsWith("2024-02-29\tPisces\tWinter\t"));
        QVERIFY(leap.at(2).startsWith("2024-03-01\t"));
    }

    // An angle just below 360 rounds to 0.0, the full disc to 100.0.
    void fieldsNearFullMoon()
    {
        const QDateTime noon(QDate(2024, 3, 21), QTime(12, 0), Qt::UTC);
        // 359.97 rounds to 360.0, printed as 0.0, and 50 · (1 + cos 359.97°) rounds to 100.0.
        QCOMPARE(astro::almanacLine(astro::almanacDay(noon, 359.97)),
                 QStringLiteral("2024-03-21\tAries\tSpring\t0.0\t100.0"));
        QCOMPARE(astro::almanacLine(astro::almanacDay(noon, 180.0)),
                 QStringLiteral("2024-03-21\tAries\tSpring\t180.0\t0.0"));
        QCOMPARE(astro::almanacDay(noon, 90.04).phaseAngle, QStringLiteral("90.0"));
        // 50 · (1 + cos 90.04°) ≈ 49.965, which rounds up to 50.0.
        QCOMPARE(astro::almanacDay(noon, 90.04).litPercent, QStringLiteral("50.0"));
    }

    // The program itself: exit codes, the streams, and no window library
    // loaded (the dynamic loader names every library it loads).
    void asTheProgram()
    {
        testsupport::ProgramRun r =
            testsupport::runProgram({"--almanac", "2019-01-14T06:45", "--days", "2"}, QByteArray(),
                                    {}, testsupport::loaderReportEnvironment());
        QCOMPARE(r.code, 0);
        const QStringList lines = QString::fromUtf8(r.out).split('\n');
        // Two output lines each end in a newline, so splitting yields three parts with an empty
        // last one.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0) + '\n', run({"--almanac", "2019-01-14T06:45"}).out);
        QVERIFY(lines.at(2).isEmpty());
        // Without a loader report the empty list of window libraries would prove nothing, so the
        // report must at least name the core library.
        QVERIFY2(r.err.contains("libQt6Core"), "the loader reported nothing");
        QCOMPARE(testsupport::windowLibrariesIn(r.err), QStringList());

        // Month 13 is not a date: the program exits with code 2, writes nothing to stdout and
        // writes one line to stderr.
        r = testsupport::runProgram({"--almanac", "2019-13-01"});
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err.count('\n'), 1);
    }
};

QTEST_GUILESS_MAIN(TestAlmanac)
#include "tst_almanac.moc"

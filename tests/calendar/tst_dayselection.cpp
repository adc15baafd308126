/*
 * Checks the day selections (the daily view, the alarm list and the start-of-day check) against a
 * real archive. Each test writes tasks through the fixture's writer, builds a selection for one
 * day with buildDaySelection, and compares the keys that come back with the expectations in its
 * data rows. Other tests compare the statement lines from daySelectionLines word for word, check
 * how the selection's indexes are created, or record the order in which startOfDayCheck calls its
 * hooks. Every test shares one archive, which init empties of tasks and whose locale it resets
 * before each test.
 */
#include "archivefixture.h"
#include "../serverarchive.h"

#include "calendar/dayselection.h"

using namespace calendar;

namespace {

// Reads the rows from first to eof and collects codimp, so the list keeps the statement's own
// order, which orderedByTimesThenDescription depends on. showSuspended is passed through unchanged
// and defaults to hiding suspended tasks.
QList<qint64> keysOn(ArchiveFixture& a, DaySelection variant, const QDate& day,
                     bool showSuspended = false)
{
    store::Query q(a.db);
    // The loop reads the query without calling open, so buildDaySelection leaves it open on its
    // first row.
    buildDaySelection(q, variant, day, a.locale, showSuspended);
    QList<qint64> keys;
    for (; !q.eof(); q.next())
        keys.append(q.fieldByName(QStringLiteral("codimp")).asInteger());
    return keys;
}

// The one option a data row sets. recurrenceRules turns it into a TaskDraft flag: EveryOther sets
// everyOther, CountYears sets countYears, Torment sets OneShotOption::Torment, and None leaves the
// draft plain. It goes through the data table as an int.
enum Special { None, EveryOther, Torment, CountYears };

} // namespace

class TestDaySelection final : public QObject
{
    Q_OBJECT
    // One archive for the whole run, emptied before each test: building an
    // archive costs more than the selections under test.
    std::unique_ptr<ArchiveFixture> m_archive;

private slots:
    // The default place puts the archive wherever the test run says, either a file or the test
    // server, so the same tests run against both.
    void initTestCase() { m_archive = std::make_unique<ArchiveFixture>(); }
    void init()
    {
        // Resets the public locale, so a test that changes it cannot change what the next test's
        // derived weekday and month literals are.
        m_archive->locale = QLocale(QLocale::English, QLocale::UnitedStates);
        // Only the task table is emptied. The tests never rely on a particular key number and
        // always compare against the key that add returns.
        m_archive->general->setSql({"DELETE FROM CRarc66"});
        m_archive->general->execSql();
    }

    // One task and one day per row: is the task in the daily view that day?
    void recurrenceRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("taskDate");
        QTest::addColumn<int>("special");
        QTest::addColumn<QDate>("expiry"); // invalid: no expiry
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("listed");
        // An invalid date in the expiry column means the task gets no expiry.
        const QDate none;

        // Every week, and every other week by week-number parity.
        QTest::newRow("weekly, same weekday") << "W" << QDate(2026, 1, 5) << int(None) << none << QDate(2026, 1, 12) << true;
        QTest::newRow("weekly, other weekday") << "W" << QDate(2026, 1, 5) << int(None) << none << QDate(2026, 1, 13) << false;
        QTest::newRow("weekly, before its start") << "W" << QDate(2026, 1, 5) << int(None) << none << QDate(2025, 12, 29) << false;
        // Bi-weekly tasks are listed in weeks whose ISO number has the same parity as the start
        // week's. 5 January 2026 is in week 2, so week 4 (19 January) is listed and week 3 is not.
        QTest::newRow("bi-weekly from week 2, week 4") << "W" << QDate(2026, 1, 5) << int(EveryOther) << none << QDate(2026, 1, 19) << true;
        QTest::newRow("bi-weekly from week 2, week 3") << "W" << QDate(2026, 1, 5) << int(EveryOther) << none << QDate(2026, 1, 12) << false;
        QTest::newRow("bi-weekly from week 3, week 3") << "W" << QDate(2026, 1, 12) << int(EveryOther) << none << QDate(2026, 1, 12) << true;
        QTest::newRow("bi-weekly from week 3, week 4") << "W" << QDate(2026, 1, 12) << int(EveryOther) << none << QDate(2026, 1, 19) << false;
        QTest::newRow("bi-weekly from week 3, week 5") << "W" << QDate(2026, 1, 12) << int(EveryOther) << none << QDate(2026, 1, 26) << true;
        // 2026 has 53 weeks: odd week 53 is followed by odd week 1.
        QTest::newRow("odd bi-weekly, week 53") << "W" << QDate(2026, 12, 14) << int(EveryOther) << none << QDate(2026, 12, 28) << true;
        // 14 December 2026 is in week 51, which is odd. Week 53 and the next week 1 are only one
        // week apart, yet both are listed, which shows that parity decides and not the distance in
        // weeks.
        QTest::newRow("odd bi-weekly, week 1 right after") << "W" << QDate(2026, 12, 14) << int(EveryOther) << none << QDate(2027, 1, 4) << true;
        // 21 December 2026 is in week 52. The task skips week 53 and week 1 and comes back in week
        // 2, three weeks later.
        QTest::newRow("even bi-weekly, week 53") << "W" << QDate(2026, 12, 21) << int(EveryOther) << none << QDate(2026, 12, 28) << false;
        QTest::newRow("even bi-weekly, week 1") << "W" << QDate(2026, 12, 21) << int(EveryOther) << none << QDate(2027, 1, 4) << false;
        QTest::newRow("even bi-weekly, week 2") << "W" << QDate(2026, 12, 21) << int(EveryOther) << none << QDate(2027, 1, 11) << true;
        // 31 December 2024 is in week 1 of 2025.
        QTest::newRow("odd bi-weekly on 31 Dec in week 1") << "W" << QDate(2024, 12, 17) << int(EveryOther) << none << QDate(2024, 12, 31) << true;
        // 17 December 2024 is in week 51. 24 December is in week 52, which is even, so the task is
        // not listed that day.
        QTest::newRow("odd bi-weekly, week 52 before") << "W" << QDate(2024, 12, 17) << int(EveryOther) << none << QDate(2024, 12, 24) << false;
        // The expiry day itself still lists the task, because the statement tests scadenza >= the
        // day.
        QTest::newRow("weekly expiry day included") << "W" << QDate(2026, 3, 2) << int(None) << QDate(2026, 3, 16) << QDate(2026, 3, 16) << true;
        QTest::newRow("weekly after expiry") << "W" << QDate(2026, 3, 2) << int(None) << QDate(2026, 3, 16) << QDate(2026, 3, 23) << false;

        // Monthly: the day number only, no shift in shorter months.
        QTest::newRow("monthly 31st in March") << "M" << QDate(2026, 1, 31) << int(None) << none << QDate(2026, 3, 31) << true;
        // April has no 31st, so the task is not listed in April at all. It is not moved to the
        // 30th.
        QTest::newRow("monthly 31st not on 30 April") << "M" << QDate(2026, 1, 31) << int(None) << none << QDate(2026, 4, 30) << false;
        QTest::newRow("monthly 31st not on 28 February") << "M" << QDate(2026, 1, 31) << int(None) << none << QDate(2026, 2, 28) << false;
        QTest::newRow("monthly before its start") << "M" << QDate(2026, 3, 10) << int(None) << none << QDate(2026, 2, 10) << false;
        QTest::newRow("bi-monthly from March, May") << "M" << QDate(2026, 3, 10) << int(EveryOther) << none << QDate(2026, 5, 10) << true;
        QTest::newRow("bi-monthly from March, April") << "M" << QDate(2026, 3, 10) << int(EveryOther) << none << QDate(2026, 4, 10) << false;
        // April is month 4 and December is month 12. They have the same parity, so the task is
        // listed in December.
        QTest::newRow("bi-monthly from April, December") << "M" << QDate(2026, 4, 10) << int(EveryOther) << none << QDate(2026, 12, 10) << true;
        QTest::newRow("monthly expiry day included") << "M" << QDate(2026, 1, 10) << int(None) << QDate(2026, 3, 10) << QDate(2026, 3, 10) << true;
        QTest::newRow("monthly after expiry") << "M" << QDate(2026, 1, 10) << int(None) << QDate(2026, 3, 10) << QDate(2026, 4, 10) << false;

        // Yearly: 29 February only in leap years; "NO" also before the date's year.
        QTest::newRow("29 Feb in a leap year") << "Y" << QDate(2024, 2, 29) << int(None) << none << QDate(2028, 2, 29) << true;
        // A 29 February task matches only that day, so in years without one it is not listed at
        // all.
        QTest::newRow("29 Feb not on 28 Feb") << "Y" << QDate(2024, 2, 29) << int(None) << none << QDate(2027, 2, 28) << false;
        QTest::newRow("29 Feb not on 1 Mar") << "Y" << QDate(2024, 2, 29) << int(None) << none << QDate(2027, 3, 1) << false;
        // Without countYears the task is listed even in years before its own date, through the
        // yearly clause's "or dayofmonth = "NO"".
        QTest::newRow("NO: listed before its year") << "Y" << QDate(2030, 6, 15) << int(None) << none << QDate(2026, 6, 15) << true;
        QTest::newRow("SI: not before its year") << "Y" << QDate(2030, 6, 15) << int(CountYears) << none << QDate(2026, 6, 15) << false;
        QTest::newRow("SI: on its own day") << "Y" << QDate(2030, 6, 15) << int(CountYears) << none << QDate(2030, 6, 15) << true;
        QTest::newRow("SI: the years after") << "Y" << QDate(2030, 6, 15) << int(CountYears) << none << QDate(2031, 6, 15) << true;
        QTest::newRow("yearly after expiry") << "Y" << QDate(2020, 6, 15) << int(None) << QDate(2025, 1, 1) << QDate(2026, 6, 15) << false;
        // Bi-yearly by week-numbering year: 1 Jan 2021 counts in 2020.
        QTest::newRow("bi-yearly 1 Jan 2021, its day") << "Y" << QDate(2021, 1, 1) << int(EveryOther) << none << QDate(2021, 1, 1) << true;
        // 1 January 2022 falls in week 52 of 2021, an odd week-numbering year, while the start
        // counts in 2020, which is even. 1 January 2023 falls in week 52 of 2022, which is even,
        // so the next row expects it listed.
        QTest::newRow("bi-yearly 1 Jan 2021, 2022 (week year 2021)") << "Y" << QDate(2021, 1, 1) << int(EveryOther) << none << QDate(2022, 1, 1) << false;
        QTest::newRow("bi-yearly 1 Jan 2021, 2023 (week year 2022)") << "Y" << QDate(2021, 1, 1) << int(EveryOther) << none << QDate(2023, 1, 1) << true;
        // 31 Dec 2024 counts in the odd year 2025, like 31 Dec 2023 in 2023.
        QTest::newRow("odd bi-yearly 31 Dec, next year in week 1") << "Y" << QDate(2023, 12, 31) << int(EveryOther) << none << QDate(2024, 12, 31) << true;
        // 31 December 2023 is in week 52 of 2023, which is odd. 31 December 2025 is in week 1 of
        // 2026, which is even, so the task is not listed that day.
        QTest::newRow("odd bi-yearly 31 Dec, 2025 in week 1 of 2026") << "Y" << QDate(2023, 12, 31) << int(EveryOther) << none << QDate(2025, 12, 31) << false;

        // One-shot: its day; with an expiry every day of the period, both ends.
        QTest::newRow("one-shot on its day") << "O" << QDate(2026, 3, 10) << int(None) << none << QDate(2026, 3, 10) << true;
        QTest::newRow("one-shot the day after") << "O" << QDate(2026, 3, 10) << int(None) << none << QDate(2026, 3, 11) << false;
        QTest::newRow("period, day before start") << "O" << QDate(2026, 3, 10) << int(None) << QDate(2026, 3, 15) << QDate(2026, 3, 9) << false;
        QTest::newRow("period, first day") << "O" << QDate(2026, 3, 10) << int(None) << QDate(2026, 3, 15) << QDate(2026, 3, 10) << true;
        QTest::newRow("period, inside") << "O" << QDate(2026, 3, 10) << int(None) << QDate(2026, 3, 15) << QDate(2026, 3, 12) << true;
        QTest::newRow("period, expiry day") << "O" << QDate(2026, 3, 10) << int(None) << QDate(2026, 3, 15) << QDate(2026, 3, 15) << true;
        QTest::newRow("period, day after expiry") << "O" << QDate(2026, 3, 10) << int(None) << QDate(2026, 3, 15) << QDate(2026, 3, 16) << false;
        // A torment task is stored with dayofweek "T" and is listed on every day from its date
        // onward, with no end (the statement's last OR line).
        QTest::newRow("torment, day before") << "O" << QDate(2026, 3, 10) << int(Torment) << none << QDate(2026, 3, 9) << false;
        QTest::newRow("torment, its day") << "O" << QDate(2026, 3, 10) << int(Torment) << none << QDate(2026, 3, 10) << true;
        QTest::newRow("torment, a year later") << "O" << QDate(2026, 3, 10) << int(Torment) << none << QDate(2027, 3, 1) << true;
    }
    void recurrenceRules()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, taskDate);
        QFETCH(int, special);
        QFETCH(QDate, expiry);
        QFETCH(QDate, day);
        QFETCH(bool, listed);
        ArchiveFixture& a = *m_archive;
        TaskDraft d = draftOn(taskDate);
        // Only one option is ever set per row. The other two flags stay off, and the one-shot
        // option stays Plain.
        d.everyOther = special == EveryOther;
        d.countYears = special == CountYears;
        d.oneShotOption = special == Torment ? OneShotOption::Torment : OneShotOption::Plain;
        // When there is no expiry, d.expiry keeps the task date that draftOn put there, but
        // expires is false, so it is not used.
        d.expires = expiry.isValid();
        if (expiry.isValid())
            d.expiry = expiry;
        const qint64 key = a.add(kind, d);
        // Only whether the key is in the list is checked, not where it stands in it.
        QCOMPARE(keysOn(a, DaySelection::DailyView, day).contains(key), listed);
    }

    // The done state and the suspended flag, as each of the three selections
    // treats them. Offsets are days relative to the viewed day D.
    void doneAndSuspended_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("startOffset");
        QTest::addColumn<int>("expiryOffset"); // 0: no expiry
        QTest::addColumn<int>("doneOffset");   // done date; -99999: never
        QTest::addColumn<QString>("doneMark");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<bool>("dailyShowingSuspended");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("startOfDay");
        // Marks "never done": doneAndSuspended calls setDone only when doneOffset differs from
        // this value.
        const int never = -99999;
        QTest::newRow("open one-shot") << "O" << int(None) << 0 << 0 << never << "N" << false << true << true << true << true;
        // A one-shot checked on its day stays in the daily view but leaves the alarm list and the
        // start-of-day check.
        QTest::newRow("one-shot checked on its day") << "O" << int(None) << 0 << 0 << 0 << "Y" << false << true << true << false << false;
        // The period runs from 16 to 21 March. The alarm list keeps it after today's check, while
        // the start-of-day check drops it, as it drops every task marked "Y".
        QTest::newRow("period one-shot checked today") << "O" << int(None) << -2 << 3 << 0 << "Y" << false << true << true << true << false;
        QTest::newRow("weekly checked today") << "W" << int(None) << -7 << 0 << 0 << "Y" << false << true << true << false << false;
        // The done date lies before D, so `fatto < :datefull` still holds and the alarm list shows
        // the task again.
        QTest::newRow("weekly checked last week") << "W" << int(None) << -14 << 0 << -7 << "Y" << false << true << true << true << false;
        QTest::newRow("weekly unchecked") << "W" << int(None) << -14 << 0 << never << "N" << false << true << true << true << true;
        QTest::newRow("monthly checked last month") << "M" << int(None) << -31 << 0 << -31 << "Y" << false << true << true << true << false;
        QTest::newRow("yearly checked today") << "Y" << int(None) << -365 << 0 << 0 << "Y" << false << true << true << false << false;
        QTest::newRow("torment checked yesterday") << "O" << int(Torment) << -5 << 0 << -1 << "Y" << false << true << true << true << false;
        QTest::newRow("torment checked today") << "O" << int(Torment) << -5 << 0 << 0 << "Y" << false << true << true << false << false;
        // A suspended task appears in the daily view only when suspended tasks are asked for. The
        // alarm list and the start-of-day check leave it out even though they are built with
        // showSuspended set.
        QTest::newRow("suspended weekly") << "W" << int(None) << -7 << 0 << never << "N" << true << false << true << false << false;
        QTest::newRow("suspended one-shot") << "O" << int(None) << 0 << 0 << never << "N" << true << false << true << false << false;
    }
    void doneAndSuspended()
    {
        QFETCH(QString, kind);
        QFETCH(int, special);
        QFETCH(int, startOffset);
        QFETCH(int, expiryOffset);
        QFETCH(int, doneOffset);
        QFETCH(QString, doneMark);
        QFETCH(bool, suspended);
        const QDate day(2026, 3, 18);
        ArchiveFixture& a = *m_archive;
        // Yearly and monthly tasks start one year or one month before D so that D falls on their
        // day. For those two kinds startOffset is ignored, and its -365 or -31 only records this.
        const QDate start = kind == "Y"   ? day.addYears(-1)
                            : kind == "M" ? day.addMonths(-1)
                                          : day.addDays(startOffset);
        TaskDraft d = draftOn(start);
        d.oneShotOption = special == Torment ? OneShotOption::Torment : OneShotOption::Plain;
        // An expiryOffset of 0 means no expiry. expiry is still set to D, but it has no effect
        // while expires is false.
        d.expires = expiryOffset != 0;
        d.expiry = day.addDays(expiryOffset);
        d.suspended = suspended;
        const qint64 key = a.add(kind, d);
        // Rows without a done date never call setDone, so the task keeps the done state the writer
        // gave it.
        if (doneOffset != -99999)
            a.writer().setDone(key, {day.addDays(doneOffset), doneMark});

        QTEST(keysOn(a, DaySelection::DailyView, day).contains(key), "daily");
        QTEST(keysOn(a, DaySelection::DailyView, day, true).contains(key), "dailyShowingSuspended");
        // Both of these selections are built with showSuspended true, so the rows also prove that
        // suspended tasks stay out of them anyway.
        QTEST(keysOn(a, DaySelection::AlarmList, day, true).contains(key), "alarm");
        QTEST(keysOn(a, DaySelection::StartOfDayCheck, day, true).contains(key), "startOfDay");
    }

    void orderedByTimesThenDescription()
    {
        ArchiveFixture& a = *m_archive;
        const QDate day(2026, 3, 18);
        const auto add = [&](const QString& kind, const QString& description, const QString& from,
                             const QString& to, const QDate& date) {
            TaskDraft d = draftOn(date, description);
            d.from = from;
            d.to = to;
            return a.add(kind, d);
        };
        // Each task's date is chosen so that its kind falls on D: one-shots on D, the weekly task
        // a week before, the monthly task a month before, the yearly task three years before.
        const qint64 late = add("O", "late", "18:00", "19:00", day);
        const qint64 untimed = add("W", "untimed", "  :  ", "  :  ", day.addDays(-7));
        const qint64 early2 = add("M", "b early", "08:00", "09:00", day.addMonths(-1));
        const qint64 early1 = add("Y", "a early", "08:00", "09:00", day.addYears(-3));
        const qint64 earlyShort = add("O", "c early", "08:00", "08:30", day);
        // ORDER BY orario,orario2,id: "  :  " sorts before any digit, so the untimed task comes
        // first. 08:00–08:30 comes before 08:00–09:00. The two 08:00–09:00 tasks fall back to id,
        // where "a early" comes before "b early".
        QCOMPARE(keysOn(a, DaySelection::DailyView, day),
                 (QList<qint64>{untimed, earlyShort, early1, early2, late}));
    }

    // The daily view's statement, line by line, as the engine receives it.
    void dailyViewLines()
    {
        // 31 December 2024 is a Tuesday. The English locale gives the weekday literal "Tuesday",
        // the month day "31" and the yearly "12/31".
        const QStringList lines = daySelectionLines(DaySelection::DailyView, QDate(2024, 12, 31),
                                                    QLocale(QLocale::English, QLocale::UnitedStates));
        // The derived values are written into the statement as literals, while the day is bound as
        // :datefull. The whole list is compared exactly, including the trailing and doubled
        // spaces.
        const QStringList expected = {
            R"(SELECT * FROM CRarc66 )",
            R"(WHERE ( ( flag = "O" and datefull = :datefull ) or ( flag = "O" and datefull <= :datefull and scadenza >= :datefull and flagscad = "Y"  ) )",
            R"(OR    (flag = "M" and dayofmonth = "31" and (dayofweek <> "DI" or dayofweek is null) and (datefull   <= :datefull) and (flagscad = "N" or flagscad is null or scadenza >= :datefull) ))",
            R"(OR    (flag = "W" and dayofweek  = "Tuesday" and (dayofmonth <> "PA" or dayofmonth is null) and (datefull   <= :datefull) and (flagscad = "N" or flagscad is null or scadenza >= :datefull) ))",
            R"(OR    (flag = "Y" and data       = "12/31" and (dayofweek <> "PA" or dayofweek is null) and (datefull   <= :datefull or dayofmonth  = "NO") and (flagscad = "N" or flagscad is null or scadenza >= :datefull) ))",
            R"(OR    (dayofweek = "T" and datefull <= :datefull) ))",
            R"(AND   (sospeso <> "Y" or sospeso is null))",
            R"(ORDER BY orario,orario2,id)"};
        QCOMPARE(lines, expected);
    }

    void variantsDifferInTheirOpenAndDoneLines()
    {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QDate day(2026, 3, 18);
        // The start-of-day check is called without the showSuspended argument and the alarm list
        // with it set. Their line counts below differ by one.
        const QStringList check = daySelectionLines(DaySelection::StartOfDayCheck, day, english);
        const QStringList alarm = daySelectionLines(DaySelection::AlarmList, day, english, true);
        // The check has one more line than the alarm list, the flagfatto line at index 7.
        QCOMPARE(check.size(), 9);
        QCOMPARE(alarm.size(), 8);
        // The check's one-shot clause starts like the daily view's, while the alarm list's already
        // requires `fatto < :datefull`.
        QVERIFY(check[1].startsWith(R"(WHERE ( ( flag = "O" and datefull = :datefull ))"));
        QVERIFY(alarm[1].startsWith(R"(WHERE ( (flag = "O" and fatto < :datefull and datefull = :datefull))"));
        QCOMPARE(check[7], QString(R"(AND   (flagfatto <> "Y" or flagfatto is null))"));
        QCOMPARE(alarm[6], QString(R"(AND   (sospeso <> "Y" or sospeso is null))"));
        for (const QStringList& lines : {check, alarm}) {
            // "18" is the day of 18 March. Both variants add `fatto < :datefull` to the monthly
            // and torment lines.
            QVERIFY(lines[2].startsWith(R"(OR    (flag = "M" and fatto < :datefull and dayofmonth = "18")"));
            QVERIFY(lines[5] == R"(OR    (dayofweek = "T" and fatto < :datefull and datefull <= :datefull) ))");
        }
    }

    // A derived value holding a double quote stays inside its literal and
    // still finds the task stored with it.
    void quotesInDerivedValuesAreDoubled()
    {
        ArchiveFixture& a = *m_archive;
        const QDate day(2026, 3, 18);
        const qint64 key = a.add("W", draftOn(day));
        // The UPDATE has no WHERE clause. That is enough here because init left this task as the
        // only row.
        a.general->setSql({"UPDATE CRarc66 SET dayofweek = :name"});
        a.general->setText("name", "Wed\"nesday");
        a.general->execSql();

        DayValues values = dayValuesOf(day, a.locale);
        // Only the weekday is replaced. The other values are the ones dayValuesOf derives for 18
        // March.
        values.weekday = "Wed\"nesday";
        store::Query q(a.db);
        q.setSql(daySelectionLines(DaySelection::DailyView, values));
        // The overload that takes values returns only the lines, so the day is bound and the query
        // opened here.
        q.setDate("datefull", day);
        q.open();
        // One row found shows that the doubled quote stayed inside its literal and matched the
        // stored weekday.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName("codimp").asInteger(), key);
    }

    void indexesAreCreatedOnce()
    {
        // sqlite_master exists only in an archive file, so this test is skipped on the test
        // server.
        if (testsupport::onTestServer())
            QSKIP("reads the archive file's own catalogue");
        ArchiveFixture& a = *m_archive;
        QVERIFY(ensureDaySelectionIndexes(*a.general));
        // The second call must also succeed while the indexes already exist.
        QVERIFY(ensureDaySelectionIndexes(*a.general));
        a.general->setSql({"SELECT name FROM sqlite_master WHERE type = \"index\" AND tbl_name = \"CRarc66\""});
        a.general->open();
        // The count after both calls is five, so the second call added nothing.
        QCOMPARE(a.general->recordCount(), 5);
    }

    // A write-protected archive of an earlier build has no indexes and
    // cannot take them: the selection goes on without them.
    void indexesThatCannotBeWrittenAreLeftOut()
    {
        ArchiveFixture& a = *m_archive;
        const qint64 key = a.add("O", draftOn(QDate(2026, 3, 4)));
        const auto run = [&a](const QString& statement) {
            a.general->setSql({statement});
            a.general->execSql();
        };
        // Removes an index, so the archive looks like one written before that index existed.
        run("DROP INDEX IF EXISTS CRarc66_byday");
        // From here on the connection refuses every write, as a write-protected archive would.
        run("PRAGMA query_only = 1");
        const bool created = ensureDaySelectionIndexes(*a.general);
        // The row count and the first codimp are read before query_only is lifted, so they come
        // from the read-only state.
        buildDaySelection(*a.general, DaySelection::DailyView, QDate(2026, 3, 4), a.locale);
        const int found = a.general->recordCount();
        const qint64 first = a.general->fieldByName("codimp").asInteger();
        // Writing is allowed again before the checks, because a failed QVERIFY returns from the
        // slot and would leave the shared archive read-only for the tests after it.
        run("PRAGMA query_only = 0");
        QVERIFY(!created);
        QCOMPARE(found, 1);
        QCOMPARE(first, key);
    }

    void startOfDayCheck_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("taskToday");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("announced");
        QTest::newRow("no argument, empty day") << QStringList{} << false << false << 0;
        QTest::newRow("no argument, a task") << QStringList{} << true << false << 1;
        // Only the first argument counts, and it is matched without regard to case as "control" or
        // "CONTROLLO". It ends the run only when the day has no tasks.
        QTest::newRow("control, empty day") << QStringList{"control"} << false << true << 0;
        QTest::newRow("CONTROLLO, empty day") << QStringList{"CONTROLLO"} << false << true << 0;
        QTest::newRow("Control, a task") << QStringList{"Control"} << true << false << 1;
        QTest::newRow("control as second argument") << QStringList{"x", "control"} << false << false << 0;
    }
    void startOfDayCheck()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, taskToday);
        const QDate today(2026, 3, 18);
        ArchiveFixture& a = *m_archive;
        if (taskToday)
            a.add("O", draftOn(today));
        // daily holds the day's tasks, built here. check is passed in unopened, and
        // startOfDayCheck fills it itself.
        store::Query daily(a.db);
        store::Query check(a.db);
        buildDaySelection(daily, DaySelection::DailyView, today, a.locale);

        QStringList calls;
        StartOfDayHooks hooks;
        hooks.advanceWarnings = true;
        hooks.lookAhead = [&] { calls << "look-ahead"; };
        hooks.terminate = [&] { calls << "terminate"; };
        // Records how many rows the announced query holds. An empty day is never announced, which
        // is why an announced count of 0 adds nothing to the expected calls.
        hooks.announce = [&](store::Query& q) { calls << QString::number(q.recordCount()); };
        const bool goesOn = calendar::startOfDayCheck(check, daily, arguments, today, a.locale, hooks);

        QFETCH(bool, ends);
        QFETCH(int, announced);
        QCOMPARE(goesOn, !ends);
        // With advanceWarnings set, the look-ahead comes first in every row, before terminate and
        // before any announcement.
        QStringList expected{"look-ahead"};
        if (ends)
            expected << "terminate";
        if (announced)
            expected << QString::number(announced);
        QCOMPARE(calls, expected);
    }
};

QTEST_GUILESS_MAIN(TestDaySelection)
#include "tst_dayselection.moc"

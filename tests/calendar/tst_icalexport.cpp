// The iCalendar export against an independent expander.
//
// Thousands of random tasks of every kind and option are written as the
// dialogs write them (plus codes only old archives hold), exported, and the
// file is expanded over 430 days by a separate iCalendar implementation
// (Python's icalendar with recurring_ical_events). Every day it must name
// exactly the tasks the daily view selects. The spans hold a leap day and a
// year of 53 weeks, where counting weeks or years by two goes wrong: a rule
// that merely approximates the program's parity shows up as a difference.
#include "archivefixture.h"

#include "calendar/dayselection.h"
#include "calendar/icalexport.h"
#include "calendar/parity.h"
#include "calendar/taskrecurrence.h"

#include <QProcess>
#include <QRandomGenerator>

#include <map>
#include <set>

using namespace calendar;

namespace {

class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed) {}
    int below(int n) { return int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }

    // Near the span, with many days where the rules turn: the ends of the
    // year, of February and of the months.
    QDate day(const QDate& first)
    {
        const int year = first.year() - 2 + below(4);
        switch (below(4)) {
        case 0:
            return QDate(year, 12, 26).addDays(below(12));
        case 1:
            return QDate(year, 2, 26).addDays(below(5));
        case 2:
            return QDate(year, 1 + below(12), 1).addDays(-1 - below(3));
        default:
            return first.addDays(below(900) - 450);
        }
    }

    QString time()
    {
        return chance(40) ? QStringLiteral("  :  ")
                          : QString::asprintf("%02d:%02d", below(24), below(4) * 15);
    }

private:
    QRandomGenerator m_random;
};

// UID and day of every occurrence the independent expander finds.
std::map<QDate, std::set<qint64>> expand(const QString& file, const QDate& first, int days)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(EXPAND_ICS), file, first.toString(Qt::ISODate),
                  QString::number(days)});
    if (!python.waitForFinished(300000) || python.exitCode() != 0)
        qFatal("expander failed: %s", python.readAllStandardError().constData());
    std::map<QDate, std::set<qint64>> out;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> parts = line.split('\t');
        const auto key = keyOfTaskUid(QString::fromUtf8(parts.value(0)));
        if (!key)
            qFatal("foreign UID %s", line.constData());
        out[QDate::fromString(QString::fromLatin1(parts.value(1)), Qt::ISODate)].insert(*key);
    }
    return out;
}

} // namespace

class TestIcalExport final : public QObject
{
    Q_OBJECT
private slots:
    void expanderFindsTheDaysOfTheDailyView_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<bool>("includeSuspended");
        // 2020: leap day and 53 weeks, 1 to 3 January 2021 in its week 53.
        QTest::newRow("2020, suspended left out") << QDate(2020, 2, 1) << false;
        // 2026 has 53 weeks; its week 53 runs into 2027, and the span ends
        // on 1 March 2028.
        QTest::newRow("2026, suspended included") << QDate(2026, 12, 28) << true;
        // 2032: leap day and 53 weeks again, 2 January 2033 in its week 53.
        QTest::newRow("2032, suspended left out") << QDate(2032, 2, 1) << false;
    }
    void expanderFindsTheDaysOfTheDailyView()
    {
        QFETCH(QDate, first);
        QFETCH(bool, includeSuspended);
        constexpr int Days = 430;
        const QDate last = first.addDays(Days - 1);
        // The span must hold what it is chosen for.
        bool leapDay = false, week53 = false;
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            leapDay = leapDay || (d.month() == 2 && d.day() == 29);
            week53 = week53 || weekNumberOf(d).week == 53;
        }
        QVERIFY(leapDay && week53);

        const quint32 seed = qEnvironmentVariableIsSet("ICALEXPORT_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("ICALEXPORT_SEED"))
                                 : quint32(first.year());
        Generator g(seed);
        ArchiveFixture a;
        store::Query q(a.db);
        q.setSql({"BEGIN"});
        q.execSql();
        const QString kinds[] = {"O", "W", "M", "Y"};
        for (int i = 0; i < 3000; ++i) {
            const QString kind = kinds[g.below(4)];
            TaskDraft d = draftOn(g.day(first), QStringLiteral("task %1").arg(i));
            d.from = g.time();
            d.to = g.chance(60) ? g.time() : QStringLiteral("  :  ");
            d.suspended = g.chance(10);
            d.expires = g.chance(35);
            d.expiry = d.date.addDays(g.below(600) - 60);
            d.everyOther = g.chance(50);
            d.countYears = g.chance(50);
            d.oneShotOption = OneShotOption(g.below(3));
            // A stored day need not be the day of the date.
            if (kind == "M" && g.chance(25))
                d.dayOfMonth = QString::number(28 + g.below(4));
            const qint64 key = a.add(kind, d, first);
            if (g.chance(20))
                a.writer().setDone(key, {first.addDays(g.below(Days)), QStringLiteral("Y")});
        }
        // Codes only old archives or other writers leave: a marker the
        // dialogs never store, an expiry flag that is neither "Y" nor "N",
        // missing codes, a weekday in another language.
        q.setSql({"INSERT INTO CRarc66 (id,flag,dayofweek,dayofmonth,data,datefull,flagscad,"
                  "scadenza,orario,orario2)",
                  "values (:id,:flag,:dayofweek,:dayofmonth,:data,:datefull,:flagscad,:scadenza,"
                  "'  :  ','  :  ')"});
        for (int i = 0; i < 200; ++i) {
            const QDate date = g.day(first);
            const QString kind = kinds[g.below(4)];
            q.setText("id", QStringLiteral("odd %1").arg(i));
            q.setText("flag", kind);
            q.setDate("datefull", date);
            q.setDate("scadenza", date.addDays(g.below(500)));
            const char* flags[] = {"Y", "N", "", nullptr};
            if (const char* f = flags[g.below(4)])
                q.setText("flagscad", QString::fromLatin1(f));
            else
                q.setNull("flagscad");
            const char* markers[] = {"PA", "DI", "", "XX", nullptr};
            const char* marker = markers[g.below(5)];
            q.setNull("dayofweek");
            q.setNull("dayofmonth");
            q.setNull("data");
            const auto set = [&q](const char* name, const char* value) {
                if (value)
                    q.setText(QString::fromLatin1(name), QString::fromLatin1(value));
            };
            if (kind == "W") {
                q.setText("dayofweek", g.chance(80) ? a.locale.dayName(date.dayOfWeek())
                                                    : QStringLiteral("Lunedì"));
                set("dayofmonth", marker);
            } else if (kind == "M") {
                q.setText("dayofmonth", QString::asprintf("%02d", 1 + g.below(31)));
                set("dayofweek", marker);
            } else if (kind == "Y") {
                q.setText("data", QString::asprintf("%02d/%02d", date.month(), date.day()));
                set("dayofweek", marker);
                set("dayofmonth", g.chance(50) ? "NO" : nullptr);
            } else {
                set("dayofweek", g.chance(50) ? "T" : "X");
            }
            q.execSql();
        }
        q.setSql({"COMMIT"});
        q.execSql();

        QTemporaryDir out;
        const QString file = out.filePath("tasks.ics");
        IcsExportOptions options;
        options.includeSuspended = includeSuspended;
        QCOMPARE(writeIcsFile(a.db, file, a.locale, options), QString());
        auto found = expand(file, first, Days);

        int occurrences = 0;
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            buildDaySelection(q, DaySelection::DailyView, day, a.locale, includeSuspended);
            std::set<qint64> expected;
            for (; !q.eof(); q.next())
                expected.insert(q.fieldByName("codimp").asInteger());
            const std::set<qint64>& got = found[day];
            occurrences += int(expected.size());
            if (got != expected) {
                QStringList missing, extra;
                for (qint64 k : expected)
                    if (!got.count(k))
                        missing << QString::number(k);
                for (qint64 k : got)
                    if (!expected.count(k))
                        extra << QString::number(k);
                QFAIL(qPrintable(QStringLiteral("seed %1, %2: missing %3, extra %4")
                                     .arg(seed)
                                     .arg(day.toString(Qt::ISODate), missing.join(','),
                                          extra.join(','))));
            }
        }
        // Enough falls in the span for the comparison to mean something.
        QVERIFY(occurrences > 20 * Days);
    }

    // The constructions themselves, where a plainer rule would be wrong.
    void rulesFollowTheProgramsParity_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("every other week names the weeks")
            << "W" << QDate(2026, 12, 28)
            // Weeks start on Monday unless a rule says otherwise.
            << QStringList{"RRULE:FREQ=YEARLY;BYDAY=MO;BYWEEKNO=1,3,5,7,9,11,13,15,17,19,21,23,"
                           "25,27,29,31,33,35,37,39,41,43,45,47,49,51,53",
                           "DTSTART;VALUE=DATE:20261228"};
        QTest::newRow("every other month names the months")
            << "M" << QDate(2026, 2, 10)
            << QStringList{"RRULE:FREQ=YEARLY;BYMONTHDAY=10;BYMONTH=2,4,6,8,10,12"};
        // 1 January 2027 belongs to week 53 of 2026: the task keeps the even
        // week-numbering years. 1 January 2029 is in 2029 (odd), so counting
        // two years on must leave it out; 1 January 2030 is in 2030 and must
        // be added.
        QTest::newRow("every other year from 1 January")
            << "Y" << QDate(2027, 1, 1)
            << QStringList{"RRULE:FREQ=YEARLY;INTERVAL=2;BYMONTHDAY=1;BYMONTH=1",
                           "DTSTART;VALUE=DATE:20270101", "EXDATE;VALUE=DATE:20290101",
                           "RDATE;VALUE=DATE:20300101"};
    }
    void rulesFollowTheProgramsParity()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, date);
        QFETCH(QStringList, lines);
        ArchiveFixture a;
        TaskDraft d = draftOn(date);
        d.everyOther = true;
        d.countYears = true;
        a.add(kind, d);
        const QString text = QString::fromUtf8(
            exportTasks(readTaskColumns(a.db), a.locale).text).remove("\r\n ");
        for (const QString& line : lines)
            QVERIFY2(text.contains("\r\n" + line + "\r\n"), qPrintable(line + "\n" + text));
    }
};

QTEST_GUILESS_MAIN(TestIcalExport)
#include "tst_icalexport.moc"

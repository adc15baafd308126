/*
 * Tests moving the one-shot tasks of a period between the task table CRarc66 and the repository
 * table CRshot80 with deposit, take and takeAll, along with purging past delete-after tasks. init
 * gives each slot a new ArchiveFixture, and the helpers keys and dailyView read task numbers back
 * by codimp, from a table or from the day selection. The same executable can also run as a child:
 * main looks for --move-child and then runs moveAsChild instead of the tests, so two processes
 * share one archive file. An SqlError in a child becomes exit code 1 with its message on standard
 * error, which the parent prints when the check fails.
 */
#include "archivefixture.h"
#include "../serverarchive.h"
#include "calendar/dayselection.h"
#include "calendar/repository.h"
#include "store/sqlerror.h"

#include <sqlite3.h>

#include <QProcess>

using namespace calendar;

namespace {
// Child mode: `rounds` times, deposits the period and takes it back (or the
// other way round), as a second program sharing the archive would.
int moveAsChild(const QString& location, int rounds, bool depositFirst)
{
    store::Database db;
    db.open(location);
    // The other child holds the same file at the same time, so this connection is given up to a
    // minute to wait rather than a short timeout.
    db.setBusyTimeout(60000);
    store::Query general(db);
    // May 2026 covers the 31 tasks the parent adds for days 1 to 31; the June 1 task lies outside
    // it and no child moves it.
    const Period period = Period::between(QDate(2026, 5, 1), QDate(2026, 5, 31));
    for (int i = 0; i < rounds; ++i) {
        // One child deposits then takes and the other takes then deposits, so their steps run in
        // opposite orders and collide on both tables.
        if (depositFirst) {
            deposit(general, period);
            take(general, period);
        } else {
            take(general, period);
            deposit(general, period);
        }
    }
    return 0;
}
} // namespace

class TestRepository final : public QObject
{
    Q_OBJECT
private:
    // Replaced in init before every slot, so no test sees tasks or triggers left by another.
    std::unique_ptr<ArchiveFixture> m_archive;

    // The table name is pasted into the SQL, so it must be a table with a codimp column; numbers
    // come back ascending.
    QList<qint64> keys(const QString& table)
    {
        store::Query q(m_archive->db);
        q.setSql({QStringLiteral("SELECT codimp FROM ") + table + QStringLiteral(" ORDER BY codimp")});
        q.open();
        QList<qint64> out;
        for (; !q.eof(); q.next())
            out.append(q.fieldByName(QStringLiteral("codimp")).asInteger());
        return out;
    }

    // The numbers the daily view would list for `day`; a deposited task drops out of it, and a
    // taken one comes back.
    QList<qint64> dailyView(const QDate& day)
    {
        store::Query q(m_archive->db);
        buildDaySelection(q, DaySelection::DailyView, day, m_archive->locale);
        QList<qint64> out;
        for (; !q.eof(); q.next())
            out.append(q.fieldByName(QStringLiteral("codimp")).asInteger());
        return out;
    }

private slots:
    void init() { m_archive = std::make_unique<ArchiveFixture>(); }

    void purgeRemovesPastAutoDeleteTasksOnly()
    {
        const QDate today(2026, 12, 10);
        TaskDraft past = draftOn(today.addDays(-1), QStringLiteral("yesterday, auto"));
        past.oneShotOption = OneShotOption::DeleteAfter;
        TaskDraft now = draftOn(today, QStringLiteral("today, auto"));
        now.oneShotOption = OneShotOption::DeleteAfter;
        const qint64 gone = m_archive->add(QStringLiteral("O"), past);
        const qint64 kept = m_archive->add(QStringLiteral("O"), now);
        const qint64 plain = m_archive->add(QStringLiteral("O"), draftOn(today.addDays(-5)));
        // Only yesterday's task goes: today's DeleteAfter task is not yet past, and the
        // five-day-old one has no DeleteAfter option.
        purgeDeleteAfterTasks(*m_archive->general, today);
        QCOMPARE(keys(QStringLiteral("CRarc66")), QList<qint64>({kept, plain}));
        // `gone` is kept only to name the task that disappears.
        Q_UNUSED(gone);
    }

    void periodEndsAreIncludedInEitherOrder_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("from before to") << QDate(2026, 3, 10) << QDate(2026, 3, 20);
        QTest::newRow("to before from") << QDate(2026, 3, 20) << QDate(2026, 3, 10);
    }

    void periodEndsAreIncludedInEitherOrder()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const qint64 before = m_archive->add(QStringLiteral("O"), draftOn(QDate(2026, 3, 9)));
        const qint64 first = m_archive->add(QStringLiteral("O"), draftOn(QDate(2026, 3, 10)));
        const qint64 last = m_archive->add(QStringLiteral("O"), draftOn(QDate(2026, 3, 20)));
        const qint64 after = m_archive->add(QStringLiteral("O"), draftOn(QDate(2026, 3, 21)));
        // A weekly task on 12 March lies inside the period but is not moved, since only the "O"
        // tasks are deposited.
        const qint64 weekly = m_archive->add(QStringLiteral("W"), draftOn(QDate(2026, 3, 12)));
        deposit(*m_archive->general, Period::between(from, to));
        QCOMPARE(keys(QStringLiteral("CRshot80")), QList<qint64>({first, last}));
        QCOMPARE(keys(QStringLiteral("CRarc66")), QList<qint64>({before, after, weekly}));
        const RepositoryCounts counts = countRepository(*m_archive->general);
        QCOMPARE(counts.deposited, 2);
        // inUse is 2 though three rows stay in CRarc66, so the weekly task is not counted there.
        QCOMPARE(counts.inUse, 2);
    }

    void depositedTaskComesBackUnchanged()
    {
        const QDate day(2026, 5, 4);
        const qint64 key = m_archive->add(QStringLiteral("O"), draftOn(day, QStringLiteral("Dentist")));
        m_archive->writer().setDone(key, DoneState{day, QStringLiteral("Y")});
        // Takes every field as text, so the comparison also covers the done state set just above.
        const auto snapshot = [this, key] {
            auto row = m_archive->row(key);
            QStringList values;
            for (const QString& name : row->fieldNames())
                values << row->fieldByName(name).asString();
            return values;
        };
        const QStringList before = snapshot();

        deposit(*m_archive->general, Period::between(day, day));
        QVERIFY(dailyView(day).isEmpty());

        // A task created meanwhile gets a number of its own.
        const qint64 newer = m_archive->add(QStringLiteral("O"), draftOn(day, QStringLiteral("New")));
        // A number newer than the deposited one shows that taking the task back cannot collide
        // with a task created meanwhile.
        QVERIFY(newer > key);
        take(*m_archive->general, Period::between(day, day));
        QCOMPARE(snapshot(), before);
        QCOMPARE(dailyView(day), QList<qint64>({key, newer}));
        QVERIFY(keys(QStringLiteral("CRshot80")).isEmpty());
    }

    void takeAllEmptiesTheRepository()
    {
        m_archive->add(QStringLiteral("O"), draftOn(QDate(2020, 1, 1)));
        m_archive->add(QStringLiteral("O"), draftOn(QDate(2021, 1, 1)));
        deposit(*m_archive->general, Period::between(QDate(2019, 1, 1), QDate(2022, 1, 1)));
        QCOMPARE(countRepository(*m_archive->general).deposited, 2);
        takeAll(*m_archive->general);
        const RepositoryCounts counts = countRepository(*m_archive->general);
        QCOMPARE(counts.deposited, 0);
        QCOMPARE(counts.inUse, 2);
        // After takeAll, the 2020 task again counts as the earliest one-shot date.
        QCOMPARE(earliestOneShotDate(*m_archive->general), QDate(2020, 1, 1));
    }

    // Two programs moving one period to the repository and back at once:
    // every task ends in exactly one of the two tables, once.
    void twoProgramsMovingOnePeriodLoseAndDuplicateNothing()
    {
        QList<qint64> all;
        for (int day = 1; day <= 31; ++day)
            all.append(m_archive->add(QStringLiteral("O"), draftOn(QDate(2026, 5, day))));
        // 32 tasks in all; the sorted union of both tables must equal this list, so a lost task or
        // a doubled one both fail.
        all.append(m_archive->add(QStringLiteral("O"), draftOn(QDate(2026, 6, 1))));
        const QString location = m_archive->location;
        // The parent's connection is closed so that only the two children use the file while they
        // run.
        m_archive->db.close();
        const auto start = [&](bool depositFirst) {
            auto* p = new QProcess(this);
            // Runs this same test binary; main sees --move-child and runs 60 rounds instead of the
            // tests.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--move-child"), location, QStringLiteral("60"),
                      depositFirst ? QStringLiteral("deposit") : QStringLiteral("take")});
            return p;
        };
        QProcess* a = start(true);
        QProcess* b = start(false);
        for (QProcess* p : {a, b}) {
            // Each child gets up to five minutes.
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
        }
        m_archive->db.open(location);
        QList<qint64> found = keys(QStringLiteral("CRarc66")) + keys(QStringLiteral("CRshot80"));
        std::sort(found.begin(), found.end());
        QCOMPARE(found, all);
    }

    void aFailureHalfWayMovesNothing()
    {
        // The trigger is written into the archive file through SQLite directly, which a server
        // archive does not allow.
        if (testsupport::onTestServer())
            QSKIP("sets a rule into the archive file itself");
        const qint64 key = m_archive->add(QStringLiteral("O"), draftOn(QDate(2026, 2, 2)));
        // Another program's rule refuses deletions from the task table: the
        // copy made just before must not stay behind.
        sqlite3* raw = nullptr;
        // A second, raw SQLite connection adds a trigger that aborts any delete from CRarc66.
        QCOMPARE(sqlite3_open(m_archive->databasePath().toUtf8().constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw,
                              "CREATE TRIGGER keep BEFORE DELETE ON CRarc66 "
                              "BEGIN SELECT RAISE(ABORT, 'tasks are kept'); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
        // Reopened so the fixture's connection works with the file as the trigger left it.
        m_archive->db.reopen();
        QVERIFY_THROWS_EXCEPTION(store::SqlError,
                                 deposit(*m_archive->general,
                                         Period::between(QDate(2026, 2, 1), QDate(2026, 2, 3))));
        // The task is still in CRarc66 and CRshot80 is empty, so the copy made before the refused
        // delete was undone.
        QCOMPARE(keys(QStringLiteral("CRarc66")), QList<qint64>({key}));
        QVERIFY(keys(QStringLiteral("CRshot80")).isEmpty());
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Five arguments: program, flag, archive location, rounds and direction; any direction other
    // than "deposit" means take first.
    if (argc == 5 && qstrcmp(argv[1], "--move-child") == 0) {
        try {
            return moveAsChild(QString::fromLocal8Bit(argv[2]), atoi(argv[3]),
                               qstrcmp(argv[4], "deposit") == 0);
        } catch (const store::SqlError& e) {
            fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    TestRepository test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_repository.moc"

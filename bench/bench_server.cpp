// The day selection on a PostgreSQL server archive against the same archive
// in a file: one day of the daily view, and the 32 selections with which the
// side calendar marks a month, at 10,000 and 100,000 generated tasks.
//
// Needs a server: run bench/compare_server.sh, which starts a throwaway one
// on a Unix socket and passes its address in CORVANDINE_TEST_SERVER_FILE.
#include "taskgenerator.h"

#include "../tests/serverarchive.h"

#include "calendar/dayselection.h"
#include "store/archivecopy.h"
#include "store/database.h"
#include "store/query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);
enum Engine { File = 0, Server = 1 };

// One archive per size and engine, generated once per run; the server gets
// the file's tables through a restore.
const QString& archiveOf(int tasks, int engine)
{
    static QTemporaryDir folder;
    static std::map<std::pair<int, int>, QString> locations;
    const auto key = std::pair{tasks, engine};
    auto it = locations.find(key);
    if (it != locations.end())
        return it->second;
    const QString file = folder.filePath(QStringLiteral("coarc-%1.abs").arg(tasks));
    if (!QFile::exists(file)) {
        bench::writeArchive(file, tasks, 4711, english);
        store::Database db;
        db.open(file);
        store::Query q(db);
        calendar::ensureDaySelectionIndexes(q);
    }
    QString location = file;
    if (engine == Server) {
        location = testsupport::freshServerArchive(QStringLiteral("bench_%1").arg(tasks));
        store::Database db;
        db.open(location);
        QElapsedTimer clock;
        clock.start();
        store::replaceArchive(db, file);
        store::Query q(db);
        calendar::ensureDaySelectionIndexes(q);
        q.setSql({QStringLiteral("ANALYZE")});
        q.execSql();
        std::fprintf(stderr, "restored %d tasks onto the server in %lld ms\n", tasks,
                     static_cast<long long>(clock.elapsed()));
    }
    return locations.emplace(key, location).first->second;
}

const QDate day(2026, 6, 17);

void oneDay(benchmark::State& state)
{
    store::Database db;
    db.open(archiveOf(int(state.range(0)), int(state.range(1))));
    store::Query q(db);
    calendar::tuneForDaySelections(q);
    int rows = 0;
    for (auto _ : state) {
        calendar::buildDaySelection(q, calendar::DaySelection::DailyView, day, english);
        rows = q.recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["tasks listed"] = rows;
    state.SetLabel(state.range(1) == Server ? "server" : "file");
}

void monthOfDays(benchmark::State& state)
{
    store::Database db;
    db.open(archiveOf(int(state.range(0)), int(state.range(1))));
    store::Query q(db);
    calendar::tuneForDaySelections(q);
    const QDate first(2026, 6, 1);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (int i = 0; i < 32; ++i) {
            calendar::buildDaySelection(q, calendar::DaySelection::DailyView, first.addDays(i),
                                        english);
            rows += q.recordCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["tasks listed"] = rows;
    state.SetLabel(state.range(1) == Server ? "server" : "file");
}

} // namespace

BENCHMARK(oneDay)->ArgsProduct({{10000, 100000}, {File, Server}})->Unit(benchmark::kMillisecond);
BENCHMARK(monthOfDays)->ArgsProduct({{10000, 100000}, {File, Server}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!testsupport::onTestServer()) {
        std::fprintf(stderr, "bench_server needs a server: run bench/compare_server.sh\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Exporting and importing 10,000 tasks as an iCalendar file and 10,000
// contacts as vCards, as the Options tab and "corvandine --export/--import
// ics|vcf" do it: reading the archive, building the file with its rules
// (every-other-year exception dates included) and writing it whole; reading
// it back, mapping every event or card and writing all in one transaction
// into an empty archive.
#include "calendar/icalexport.h"
#include "calendar/icalimport.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "contacts/vcardtransfer.h"
#include "store/database.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/transaction.h"
#include "taskgenerator.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both the number of generated tasks and the number of contacts inserted; SetItemsProcessed uses
// it in all four benchmarks, and the contact import is checked against it.
constexpr int Count = 10000;
// The same locale goes to the fixture's exports and to every timed export and import, so their
// texts agree.
const QLocale English(QLocale::English, QLocale::UnitedStates);
// Passed to both imports as the current day.
const QDate Today(2026, 6, 1);

// Creates a new archive file at path and lays down its tables through ArchiveBuilder, with the
// archive and program folders both set to the file's own folder.
void build(store::Database& db, const QString& path)
{
    db.create(path);
    store::Query general(db);
    store::Query settings(db);
    store::ArchiveEnvironment env;
    env.archiveFolder = QFileInfo(path).absolutePath();
    env.programFolder = env.archiveFolder;
    store::ArchiveBuilder(db, general, settings, env).build();
}

// Built once: a generated archive with Count contacts added, plus the iCalendar and vCard files
// written from it, which the import benchmarks read back.
struct Fixture
{
    QTemporaryDir dir;
    store::Database db;
    QString ics, vcf;
    // The event count of the fixture's own export; the task benchmarks compare with it rather than
    // with Count, because the exporter decides how many events the tasks become.
    int events = 0;
    // Numbers each fresh archive (empty1.abs, empty2.abs, ...), so every import iteration writes
    // into a file no earlier iteration filled.
    int emptyArchives = 0;

    Fixture()
    {
        const QString path = dir.filePath(QStringLiteral("coarc.abs"));
        bench::writeArchive(path, Count, 7, English);
        db.open(path);
        // One transaction around all the inserts, committed once after the loop.
        store::Transaction t(db);
        contacts::ContactWriter writer(db);
        for (int i = 0; i < Count; ++i) {
            const QString n = QString::number(i);
            contacts::ContactFields f;
            f.name = QStringLiteral("Contact ") + n;
            // For i = 0, 10, 20 and every tenth contact, the company holds a semicolon, a comma
            // and an ampersand, so the export's escaping is timed too.
            f.company = i % 10 ? QStringLiteral("Company ") + n : QStringLiteral("Rossi; Figli, & Co");
            // The phone carries two numbers joined by a comma, and the address a line break.
            f.phone = QStringLiteral("06") + n + QStringLiteral(", 07") + n;
            f.mobile = QStringLiteral("347") + n;
            f.email = QStringLiteral("c") + n + QStringLiteral("@example.com");
            f.site = QStringLiteral("www.example.com");
            f.address = QStringLiteral("Via Roma ") + n + QStringLiteral("\n00100 Roma");
            f.note = QStringLiteral("A note of a few words, with a comma");
            f.group = QStringLiteral("Group ") + QString::number(i % 20);
            writer.insert(f);
        }
        t.commit();
        ics = dir.filePath(QStringLiteral("tasks.ics"));
        calendar::IcsExport out;
        calendar::IcsExportOptions options;
        // The same options as BM_ExportTasks, so the event count recorded here is the one each
        // timed export must match.
        options.includeSuspended = true;
        calendar::writeIcsFile(db, ics, English, options, &out);
        events = out.events;
        vcf = dir.filePath(QStringLiteral("contacts.vcf"));
        store::Query list(db);
        // An empty filter opens the list of every contact; its rows feed vcardContacts.
        contacts::openContactList(list, contacts::ContactFilter{});
        contacts::writeVCardFile(vcf, contacts::vcardContacts(db, list.rows()),
                                 contacts::VCardVersion::V40);
    }

    // The caller owns the returned database, which lives until the end of the benchmark iteration
    // that asked for it.
    std::unique_ptr<store::Database> emptyArchive()
    {
        auto fresh = std::make_unique<store::Database>();
        build(*fresh, dir.filePath(QStringLiteral("empty%1.abs").arg(++emptyArchives)));
        return fresh;
    }

    QByteArray read(const QString& path)
    {
        QFile f(path);
        // An unreadable file gives an empty array; the import then adds nothing and the benchmark
        // reports an error.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

Fixture& fixture()
{
    // Created on the first call, outside any timed loop, and shared by all four benchmarks.
    static Fixture f;
    return f;
}

void BM_ExportTasks(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("out.ics"));
    calendar::IcsExportOptions options;
    options.includeSuspended = true;
    for (auto _ : state) {
        calendar::IcsExport out;
        // A run counts only when writeIcsFile returns no failure text and writes as many events as
        // the fixture's export did.
        if (!calendar::writeIcsFile(f.db, path, English, options, &out).isEmpty()
            || out.events != f.events)
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_ExportTasks)->Unit(benchmark::kMillisecond);

void BM_ImportTasks(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray text = f.read(f.ics);
    for (auto _ : state) {
        // Timing is paused while each fresh archive is built, so only importIcs is measured.
        state.PauseTiming();
        auto db = f.emptyArchive();
        state.ResumeTiming();
        const calendar::IcsImportReport r = calendar::importIcs(*db, text, English, Today);
        if (r.added != f.events)
            state.SkipWithError("not every event was added");
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_ImportTasks)->Unit(benchmark::kMillisecond);

void BM_ExportContacts(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("out.vcf"));
    store::Query list(f.db);
    for (auto _ : state) {
        // The list is reopened in every iteration, so the list statement is timed along with the
        // writing.
        contacts::openContactList(list, contacts::ContactFilter{});
        if (!contacts::writeVCardFile(path, contacts::vcardContacts(f.db, list.rows()),
                                      contacts::VCardVersion::V40)
                 .isEmpty())
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_ExportContacts)->Unit(benchmark::kMillisecond);

void BM_ImportContacts(benchmark::State& state)
{
    Fixture& f = fixture();
    const QByteArray text = f.read(f.vcf);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = f.emptyArchive();
        state.ResumeTiming();
        const contacts::VCardImportReport r =
            contacts::importVCards(*db, text, contacts::ImportOptions{}, English, Today);
        // Compared with Count, since the fixture wrote every contact to the file.
        if (r.written != Count)
            state.SkipWithError("not every card was written");
    }
    state.SetItemsProcessed(state.iterations() * Count);
}
BENCHMARK(BM_ImportContacts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

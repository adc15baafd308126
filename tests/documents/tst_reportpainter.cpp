// The banded reports rendered to PDF and read back with poppler's
// pdftotext and pdfinfo: what a printer would get, page by page.
#include "../pdfreadback.h"
#include "documents/ui/reportpainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using documents::ReportContent;

namespace {

// While it lives, no file of this process may grow past `bytes`: a write
// beyond fails as on a full disk.
class FileSizeLimit
{
public:
    // Saves the limit in force, then sets SIGXFSZ to be ignored before lowering the limit. By
    // default that signal ends the process. Ignored, a write past the limit fails with an error
    // instead. Only the soft limit changes, and the saved hard limit is kept, so the destructor
    // can raise it back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit first and the earlier handler after it, so nothing can pass the
    // limit while the signal's default action is back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore the saved limit and handler a second time when it was destroyed.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force at construction. The new limit starts from a copy of them, so its hard
    // limit is the old one.
    rlimit m_saved{};
    // The handler SIGXFSZ had before, put back by the destructor.
    void (*m_handler)(int) = nullptr;
};

// Each row's description is a five-digit, zero-padded id, such as i = 7 giving "task-00007". The
// ids are unique and none is a prefix of another, so the test can count each one. The print time
// is fixed, so the output does not depend on the clock. `note` fills the last column of every row.
ReportContent taskReport(int rows, const QString& note = {})
{
    ReportContent report;
    report.title = QStringLiteral("One Shot   ");
    report.columns = {{"Date", 4, true}, {"From", 2}, {"To", 2}, {"Description", 9}, {"Note", 9}};
    for (int i = 0; i < rows; ++i)
        report.rows.push_back({"Monday", "09:00", "10:00",
                               QStringLiteral("task-%1").arg(i, 5, 10, QChar(u'0')), note});
    report.printedAt = QDateTime(QDate(2026, 12, 9), QTime(8, 30));
    return report;
}

} // namespace

// m_dir lives as long as the test object, so each data row writes over the same file names in it.
class TestReportPainter final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // An empty list must still give a page. The 150-row cases must not fit on one page, in either
    // orientation.
    void pagesCarryHeadersFooterAndEveryRowOnce_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("empty list") << 0 << true;
        QTest::newRow("one page") << 3 << true;
        QTest::newRow("many pages") << 150 << true;
        QTest::newRow("portrait") << 150 << false;
    }

    // The report is rendered, then read back page by page. Column headers, the page number and the
    // footer line must be on every page. The entry count and the title must be on the first page
    // only. Each row id must appear exactly once across all pages, so no row is lost or repeated
    // at a page break.
    void pagesCarryHeadersFooterAndEveryRowOnce()
    {
        SKIP_WITHOUT_POPPLER();
        QFETCH(int, rows);
        QFETCH(bool, landscape);
        ReportContent report = taskReport(rows);
        report.landscape = landscape;
        const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
        // An empty string back means the write succeeded. Any other text is the failure message.
        QCOMPARE(documents::ui::writeReportPdf(report, pdf), QString());

        const QString info = testsupport::pdfInfo(pdf);
        // pdfinfo gives the page size in points. Width comes first, so landscape A4 reads 842 x
        // 595.
        QVERIFY2(info.contains(landscape ? QStringLiteral("842 x 595 pts (A4)")
                                         : QStringLiteral("595 x 842 pts (A4)")),
                 qPrintable(info));
        const int pages = testsupport::pdfPageCount(pdf);
        QVERIFY(pages >= 1);
        if (rows > 100)
            QVERIFY(pages > 1);
        QString all;
        for (int p = 1; p <= pages; ++p) {
            const QString text = testsupport::pdfText(pdf, testsupport::PdfText::Layout, p);
            QVERIFY2(text.contains(QStringLiteral("Description")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Page: %1").arg(p)));
            QVERIFY(text.contains(QStringLiteral("Corvandine Organizer")));
            // Comparing with p == 1 asserts both ways: present on page 1 and absent from every
            // later page.
            QCOMPARE(text.contains(QStringLiteral("Entries: %1").arg(rows)), p == 1);
            QCOMPARE(text.contains(QStringLiteral("One Shot")), p == 1);
            all += text;
        }
        for (int i = 0; i < rows; ++i)
            QCOMPARE(all.count(QStringLiteral("task-%1").arg(i, 5, 10, QChar(u'0'))), 1);
    }

    // Two rows each carry 120 note lines, too tall for one page, so the rows must continue across
    // at least three pages. Each line must be found exactly twice, once per row, so a split row
    // neither drops nor repeats a line.
    void aTallRowRunsOnAcrossPages()
    {
        SKIP_WITHOUT_POPPLER();
        QStringList lines;
        for (int i = 0; i < 120; ++i)
            lines << QStringLiteral("note line %1").arg(i, 3, 10, QChar(u'0'));
        const ReportContent report = taskReport(2, lines.join(u'\n'));
        const QString pdf = m_dir.filePath(QStringLiteral("tall.pdf"));
        QCOMPARE(documents::ui::writeReportPdf(report, pdf), QString());
        const int pages = testsupport::pdfPageCount(pdf);
        QVERIFY(pages >= 3);
        QString all;
        for (int p = 1; p <= pages; ++p)
            all += testsupport::pdfText(pdf, testsupport::PdfText::Layout, p);
        for (int i = 0; i < 120; ++i)
            QCOMPARE(all.count(QStringLiteral("note line %1").arg(i, 3, 10, QChar(u'0'))), 2);
    }

    void aLongWordWrapsInsideItsColumn()
    {
        SKIP_WITHOUT_POPPLER();
        ReportContent report = taskReport(1);
        // Index 4 is the Note column. The 300 letters have no space to break at, so wrapping must
        // cut inside the word.
        report.rows.front()[4] = QString(300, u'x') + QStringLiteral(" end");
        const QString pdf = m_dir.filePath(QStringLiteral("wide.pdf"));
        QCOMPARE(documents::ui::writeReportPdf(report, pdf), QString());
        // Removing all whitespace joins the pieces of the cut word back together. Then counting
        // 300 letters shows that none were clipped at the column edge.
        const QString text = testsupport::pdfText(pdf, testsupport::PdfText::Layout, 1)
                                 .remove(QRegularExpression(QStringLiteral("\\s")));
        QCOMPARE(text.count(u'x'), 300);
        QVERIFY(text.contains(QStringLiteral("end")));
    }

    // A write that fails half-way (the disk fills up) and a report that
    // cannot be painted both leave the earlier file of that name as it was,
    // with nothing left beside it.
    void aFailedWriteKeepsTheExistingFile_data()
    {
        // "disk full" makes a large report fail under the size limit. "nothing painted" passes no
        // reports at all.
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("disk full") << true;
        QTest::newRow("nothing painted") << false;
    }
    void aFailedWriteKeepsTheExistingFile()
    {
        QFETCH(bool, diskFull);
        // A directory of its own, so the final listing holds only what this test made.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        const QByteArray earlier = "%PDF-1.4 the earlier report";
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlier);
        old.close();
        std::vector<ReportContent> reports;
        // 400 rows must come to more than the 4096-byte limit. That is checked below by writing
        // them again without the limit.
        if (diskFull)
            reports.push_back(taskReport(400));
        QString failure;
        {
            // The limit sits in its own block, so it is lifted before the file is checked and
            // written again.
            FileSizeLimit limit(4096);
            failure = documents::ui::writeReportPdf(reports, pdf);
        }
        QVERIFY(!failure.isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), earlier);
        // Only the earlier file remains. No partly written or temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
        // Without the limit the same report is written.
        if (diskFull) {
            // Success without the limit, and a file over 4096 bytes, show that the limit alone
            // caused the first failure.
            QCOMPARE(documents::ui::writeReportPdf(reports, pdf), QString());
            QVERIFY(QFileInfo(pdf).size() > 4096);
        }
    }

    void aFailedWriteLeavesTheOldFileWhole()
    {
        // The "missing" subdirectory is never created, so the file cannot be opened. The write
        // must report a failure and leave no file.
        const QString pdf = m_dir.filePath(QStringLiteral("missing/report.pdf"));
        QVERIFY(!documents::ui::writeReportPdf(taskReport(1), pdf).isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }
};

// QTEST_MAIN creates a GUI-capable application object, unlike the guiless main in the lock tests,
// because the reports are painted.
QTEST_MAIN(TestReportPainter)
#include "tst_reportpainter.moc"

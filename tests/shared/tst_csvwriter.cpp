// The comma-separated writer, checked by what a real CSV reader (Python's
// csv module) makes of its files: every value must come back in its own
// column, whatever commas, quotes, line breaks or letters it holds.
#include "../csvreadback.h"
#include "shared/csvwriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using shared::CsvTable;

namespace {

// Fixed interpreter path; tests that read files back are skipped when it is absent.
const QString Python = QStringLiteral("/usr/bin/python3");

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file fails the comparisons instead
    // of crashing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCsvWriter final : public QObject
{
    Q_OBJECT
private slots:
    // Columns: the value written, what Python's csv reader returns for it, and the exact field
    // text csvField produces.
    void valueComesBackInItsColumn_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readAs");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Buy milk"
                               << "Buy milk"
                               << "Buy milk";
        // A comma inside the value makes the field quoted.
        QTest::newRow("comma") << "Milk, eggs"
                               << "Milk, eggs"
                               << "\"Milk, eggs\"";
        // Inside quotes each quote is doubled: "big" becomes ""big"".
        QTest::newRow("quote") << "The \"big\" one"
                               << "The \"big\" one"
                               << "\"The \"\"big\"\" one\"";
        QTest::newRow("quote and comma") << "\",\""
                                         << "\",\""
                                         << "\"\"\",\"\"\"";
        // With the default format each of CR and LF becomes one blank, so "first\r\nsecond" reads
        // back with two blanks and needs no quotes.
        QTest::newRow("crlf in a note") << "first\r\nsecond"
                                        << "first  second"
                                        << "first  second";
        // A lone LF becomes a single blank.
        QTest::newRow("lone line feed") << "a\nb"
                                        << "a b"
                                        << "a b";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        // Leading and trailing blanks are neither trimmed nor a reason to quote.
        QTest::newRow("blanks kept") << "  :  "
                                     << "  :  "
                                     << "  :  ";
        QTest::newRow("unicode") << "Café für Jürgen – 東京 ✓"
                                 << "Café für Jürgen – 東京 ✓"
                                 << "Café für Jürgen – 東京 ✓";
    }

    // Another delimiter is quoted instead of the comma; kept line breaks
    // stand inside the quotes.
    void otherFormat_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("delimiter") << "a;b"
                                   << "\"a;b\"";
        QTest::newRow("comma is plain") << "a,b"
                                        << "a,b";
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \"\"hi\"\"\"";
        QTest::newRow("line breaks kept") << "Via Roma 1\r\nRoma\nIT"
                                          << "\"Via Roma 1\r\nRoma\nIT\"";
    }

    void otherFormat()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        // Semicolon-delimited format. The "line breaks kept" row shows that here CR and LF stay in
        // the value and force quotes.
        const shared::CsvFormat format{u';', true};
        QCOMPARE(shared::csvField(value, format), written);
        CsvTable table{{"A", "B"}, {{value, "x"}}};
        // The header and the row are joined by the same delimiter, and every line ends in CRLF.
        QCOMPARE(shared::csvBytes(table, format), ("A;B\r\n" + written + ";x\r\n").toUtf8());
    }

    void valueComesBackInItsColumn()
    {
        QFETCH(QString, value);
        QFETCH(QString, readAs);
        QFETCH(QString, written);
        // Checked before the Python skip, so the field text is tested on machines without Python.
        QCOMPARE(shared::csvField(value), written);
        if (!QFile::exists(Python))
            QSKIP("no Python to read the files back: run scripts/setup.sh");

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        CsvTable table{{"FIRST", "VALUE", "LAST"}, {{"1", value, "end"}, {"2", "x", "y"}}};
        // An empty string means success; any other text is the reason the write failed.
        QCOMPARE(shared::writeCsvFile(path, table), QString());
        const QList<QStringList> rows = testsupport::csvRowsByPython(path);
        // Exactly three rows: a broken quote or an unreplaced line break would split a row or
        // merge two.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), (QStringList{"FIRST", "VALUE", "LAST"}));
        QCOMPARE(rows.at(1), (QStringList{"1", readAs, "end"}));
        QCOMPARE(rows.at(2), (QStringList{"2", "x", "y"}));
    }

    void linesEndInCrlfAndTheFileIsUtf8WithoutMark()
    {
        const CsvTable table{{"A", "B"}, {{"ä", "b"}, {"", ""}}};
        const QByteArray bytes = shared::csvBytes(table);
        // "ä" is written as its two UTF-8 bytes, and a row of two empty values is still a line
        // holding one comma.
        QCOMPARE(bytes, QByteArray("A,B\r\n\xc3\xa4,b\r\n,\r\n"));
        QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
    }

    void aFailedWriteIsToldAndLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan.csv"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents\r\n");
        }
        // A file size limit stands in for a full disk: writes past it fail.
        rlimit saved{};
        // The current limit is saved so it can be put back after the write.
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Passing the file size limit raises SIGXFSZ, which would end the test process. Ignoring
        // it makes the write fail with an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // 4096 bytes against 2000 rows of 16 to 19 bytes each (about 36 KB), so the write is
        // certain to pass the limit.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        CsvTable table{{"DESCRIPTION"}, {}};
        for (int i = 0; i < 2000; ++i)
            table.rows.push_back({QStringLiteral("entry number %1").arg(i)});
        const QString reason = shared::writeCsvFile(path, table);
        // The limit and handler are restored before any check, since a failing check returns from
        // the test at once.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!reason.isEmpty());
        // The failed write leaves the earlier contents byte for byte.
        QCOMPARE(contents(path), QByteArray("old contents\r\n"));
        // Only plan.csv remains, so no partly written file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plan.csv"});
    }

    void aFolderThatIsNotThereIsTold()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/plan.csv"));
        // A missing parent folder is reported, not created.
        QVERIFY(!shared::writeCsvFile(path, {{"A"}, {}}).isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void aNewFileReplacesAnOldOneWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QCOMPARE(shared::writeCsvFile(path, {{"A"}, {{"a long first version"}}}), QString());
        QCOMPARE(shared::writeCsvFile(path, {{"A"}, {{"b"}}}), QString());
        // The second, shorter table replaces the file wholly, with no tail of the longer first
        // version.
        QCOMPARE(contents(path), QByteArray("A\r\nb\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csvwriter.moc"

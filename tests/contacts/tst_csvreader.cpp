/*
 * Tests the delimited-text reader. parseCsv splits text into records, each with its fields and the
 * line it began on. readCsvFile reads and decodes a file and, on failure, leaves no records and a
 * message in error. decodeCsvText turns bytes into text, choosing between UTF-8 and Windows-1252
 * and flagging an end cut short. Data tables feed parse and decode; the other tests read fixed
 * files from the test data folder.
 */
#include "contacts/csvreader.h"

#include <QtTest>

using namespace contacts;

using Records = QList<QStringList>;
using Lines = QList<int>;

class TestCsvReader final : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the quoting rules. A double quote opens a quoted value only as a field's first
    // character. A doubled quote inside a quoted value gives one quote. Delimiters and line breaks
    // inside quotes are part of the value.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("delimiter");
        QTest::addColumn<Records>("records");
        QTest::addColumn<Lines>("lines");

        QTest::newRow("plain") << "a;b;c\n1;2;3" << QChar(';')
                               << Records{{"a", "b", "c"}, {"1", "2", "3"}} << Lines{1, 2};
        QTest::newRow("quoted delimiter")
            << "Name,Town\n\"Smith, John\",Rome" << QChar(',')
            << Records{{"Name", "Town"}, {"Smith, John", "Rome"}} << Lines{1, 2};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",b,\"\"\"\"" << QChar(',')
                                        << Records{{"say \"hi\"", "b", "\""}} << Lines{1};
        QTest::newRow("line breaks inside quotes")
            << "\"Via Roma 1\r\n00100 Roma\";x\n\"a\nb\nc\";y\nlast;z" << QChar(';')
            << Records{{"Via Roma 1\r\n00100 Roma", "x"}, {"a\nb\nc", "y"}, {"last", "z"}}
            << Lines{1, 3, 6};
        // A lone CR ends a line just as CR LF does, and a final break adds no empty record.
        QTest::newRow("CR LF, CR alone, trailing break")
            << "a;b\r\nc;d\re;f\r\n"
            << QChar(';') << Records{{"a", "b"}, {"c", "d"}, {"e", "f"}} << Lines{1, 2, 3};
        QTest::newRow("empty and blank lines skipped")
            << "a\n\n   \r\n\nb\n\n\n"
            << QChar(';') << Records{{"a"}, {"b"}} << Lines{1, 5};
        // A line of delimiters only gives one empty field more than it has delimiters. A line
        // holding just two quotes is one empty field, not a skipped line. A trailing delimiter
        // adds an empty last field.
        QTest::newRow("empty fields kept")
            << ";;\n\"\"\nx;" << QChar(';') << Records{{"", "", ""}, {""}, {"x", ""}}
            << Lines{1, 2, 3};
        QTest::newRow("quote inside a bare field is a character")
            << "5\" disk;O\"Brien\"" << QChar(';') << Records{{"5\" disk", "O\"Brien\""}}
            << Lines{1};
        QTest::newRow("text after a closing quote is kept")
            << "\"ab\"cd;e" << QChar(';') << Records{{"abcd", "e"}} << Lines{1};
        // The leading blanks make the quote a field's second character, so it opens nothing, and
        // the semicolon after it still splits the field.
        QTest::newRow("blanks kept, not a quote opener")
            << "  a , \"b;c\"" << QChar(';') << Records{{"  a , \"b", "c\""}} << Lines{1};
        QTest::newRow("other delimiter")
            << "a|\"b|c\"|d,e" << QChar('|') << Records{{"a", "b|c", "d,e"}} << Lines{1};
        // Empty input is ok() with no records, not an error.
        QTest::newRow("empty text") << "" << QChar(';') << Records{} << Lines{};
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QChar, delimiter);
        QFETCH(Records, records);
        QFETCH(Lines, lines);
        const CsvDocument doc = parseCsv(text, delimiter);
        // On failure the message shows the reader's own error text.
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        Records got;
        Lines gotLines;
        for (const CsvRecord& r : doc.records) {
            got << r.fields;
            gotLines << r.line;
        }
        QCOMPARE(got, records);
        QCOMPARE(gotLines, lines);
    }

    // A quote left open would swallow the rest of the file into one value:
    // nothing is given, and the message points at where the value began.
    void unclosedQuote()
    {
        const CsvDocument doc = readCsvFile(CORVANDINE_TEST_DATA "/unclosed-quote.csv", u';');
        QVERIFY(doc.records.isEmpty());
        QCOMPARE(doc.error, "Line 3: a value that begins with a double quote has no closing "
                            "double quote.");
    }

    void unreadableFile()
    {
        const CsvDocument doc = readCsvFile("/nonexistent/contacts.csv", u';');
        QVERIFY(doc.records.isEmpty());
        // Only the prefix is fixed; the reason after it comes from the system and varies.
        QVERIFY(doc.error.startsWith("I cannot read \"/nonexistent/contacts.csv\": "));
    }

    // The rows fix the choice of encoding. Valid UTF-8 is read as UTF-8 and a leading byte-order
    // mark is dropped. Bytes that are not valid UTF-8 are read as Windows-1252, even after a mark.
    // A file with earlier valid multi-byte sequences whose last character is cut stays UTF-8 and
    // ends in U+FFFD. A file whose only high byte is the last one, or that holds a byte UTF-8
    // never uses, falls back to Windows-1252 as a whole.
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("Name;Tel") << "Name;Tel";
        QTest::newRow("UTF-8") << QByteArray("J\xC3\xBCrgen \xE2\x82\xAC") << "Jürgen €";
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBFName") << "Name";
        QTest::newRow("Windows-1252")
            << QByteArray("J\xFCrgen \x80 \x93q\x94 \x8A\x9F \x81") << "Jürgen € “q” ŠŸ \u0081";
        QTest::newRow("byte-order mark, then Windows-1252") << QByteArray("\xEF\xBB\xBF"
                                                                          "Caf\xE9")
                                                            << "Café";
        // A copy broken off inside the last character: UTF-8 all the same.
        QTest::newRow("UTF-8 cut in a two-byte character")
            << QByteArray("\xC3\x89lodie;M\xC3\xBCller\nZo\xC3") << "Élodie;Müller\nZo\uFFFD";
        QTest::newRow("UTF-8 cut in a three-byte character")
            << QByteArray("caf\xC3\xA9 \xE2\x82") << "café \uFFFD";
        QTest::newRow("ASCII, then one high byte at the end")
            << QByteArray("Name;Caf\xE9") << "Name;Café";
        QTest::newRow("a byte no UTF-8 holds at the end")
            << QByteArray("J\xC3\xBCrgen \xFF") << "JÃ¼rgen ÿ";
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        bool cutShort = false;
        QCOMPARE(decodeCsvText(bytes, &cutShort), text);
        // The flag must be set exactly when the text ends in U+FFFD, so every row also checks it.
        QCOMPARE(cutShort, text.endsWith(u'\uFFFD'));
    }

    // The same address book saved by two programs reads the same.
    void codePagesReadAlike()
    {
        const CsvDocument utf8 = readCsvFile(CORVANDINE_TEST_DATA "/contacts-utf8.csv", u',');
        const CsvDocument cp1252 = readCsvFile(CORVANDINE_TEST_DATA "/contacts-cp1252.csv", u',');
        QVERIFY(utf8.ok() && cp1252.ok());
        // The two files hold the same rows in different encodings, so equal records prove that
        // both decodings agree.
        QCOMPARE(utf8.records, cp1252.records);
        QCOMPARE(utf8.records.size(), 5);
        QCOMPARE(utf8.records[0].fields.front(), "Name");
        // The fourth record carries non-ASCII letters and empty fields, so it is where the two
        // encodings could differ.
        QCOMPARE(utf8.records[3].fields, QStringList({"Jürgen", "Müller", "", "", "Straße 5"}));
    }
};

// Only non-GUI functions are called, so no application object is created.
QTEST_APPLESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"

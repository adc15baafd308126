// The section colours outside the window: the colour lists the user opens and
// saves, the texts the settings row keeps and the colour marks of the menus.
// A list that does not read whole must change nothing and say why once.
#include "themes/colourtext.h"
#include "themes/sectioncolours.h"
#include "themes/themetext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace themes;

namespace {

// Fails the current test if the file cannot be opened for writing.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as <missing>, which differs from any bytes a test writes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Nine colours, one per section in section order. In a list file the first three are written by
// name and the rest as $ followed by eight hex digits.
const SectionColours Chosen{0x00FFFFFF, 0x80000005, 0x00C0DCC0, 0x00000001, 0x00CE9D9D,
                            0x009A9A4E, 0x00AEAEAE, 0x00BADCF8, 0x0053A9FF};

} // namespace

class TestSectionColours final : public QObject
{
    Q_OBJECT
private slots:
    void savedListOpensAsSaved();
    void refusedLists_data();
    void refusedLists();
    void settingsTexts();
    void startFolder();
    void marks_data();
    void marks();
};

void TestSectionColours::savedListOpensAsSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mine.clr");
    // Every line, the last one included, ends with CR LF.
    QVERIFY(saveColourList(path, Chosen));
    QCOMPARE(bytesOf(path), QByteArray("clWhite\r\nclWindow\r\nclMoneyGreen\r\n$00000001\r\n"
                                       "$00CE9D9D\r\n$009A9A4E\r\n$00AEAEAE\r\n$00BADCF8\r\n"
                                       "$0053A9FF\r\n"));
    const ColourListOpened opened = openColourList(path);
    QCOMPARE(opened.warning, QString());
    QVERIFY(opened.colours);
    QCOMPARE(*opened.colours, Chosen);

    // A list with LF ends and names in any letter case reads alike.
    writeBytes(path, "CLWHITE\nclwindow\nclMoneyGreen\n1\n$00CE9D9D\n$009A9A4E\n$00AEAEAE\n"
                     "$00BADCF8\n$0053A9FF");
    // A bare number such as 1 also reads as that colour.
    QCOMPARE(openColourList(path).colours, std::optional(Chosen));
}

void TestSectionColours::refusedLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    const QByteArray eight = textFileBytes(colourListLines(Chosen).mid(0, 8));
    QTest::newRow("eight lines") << eight << "x.clr, line 9.";
    QTest::newRow("empty") << QByteArray() << "x.clr, lines 1, 2, 3, 4, 5, 6, 7, 8, 9.";
    QTest::newRow("one bad line")
        << QByteArray("clRed\r\nclRed\r\nclRed\r\nclRedd\r\nclRed\r\nclRed\r\nclRed\r\nclRed\r\n"
                      "clRed\r\n")
        << "x.clr, line 4.";
    // These bytes are not a colour list; only the start of the line list in the warning is
    // checked.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << "x.clr, lines";
}

void TestSectionColours::refusedLists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.clr");
    writeBytes(path, bytes);
    const ColourListOpened opened = openColourList(path);
    QVERIFY(!opened.colours);
    QVERIFY2(opened.warning.contains(named), qPrintable(opened.warning));
    // The warning names the file exactly once, and the file on disk keeps its bytes.
    QCOMPARE(opened.warning.count(QStringLiteral("x.clr")), 1);
    QCOMPARE(bytesOf(path), bytes);
}

void TestSectionColours::settingsTexts()
{
    const SectionColourTexts texts = sectionColourTexts(Chosen);
    QCOMPARE(texts[0], "clWhite");
    QCOMPARE(texts[3], "$00000001");
    // Converting the texts back gives the same colours.
    QCOMPARE(sectionColoursOf(texts), Chosen);
    // A text that is no colour takes its own section's default.
    SectionColourTexts broken = texts;
    broken[2] = "moss";
    broken[7] = "";
    const SectionColours read = sectionColoursOf(broken);
    QCOMPARE(read[2], defaultSectionColours()[2]);
    QCOMPARE(read[7], defaultSectionColours()[7]);
    // The good texts around the broken ones still read as written.
    QCOMPARE(read[1], 0x80000005u);
}

void TestSectionColours::startFolder()
{
    QTemporaryDir dir;
    // With no colors folder under the first path, the second path is returned; a file named colors
    // does not count.
    QCOMPARE(colourListFolder(dir.path(), "/archive"), "/archive");
    writeBytes(dir.filePath("colors"), "a file, not a folder");
    QCOMPARE(colourListFolder(dir.path(), "/archive"), "/archive");
    QTemporaryDir other;
    QVERIFY(QDir(other.path()).mkdir("colors"));
    QCOMPARE(colourListFolder(other.path(), "/archive"), QDir(other.path()).filePath("colors"));
}

void TestSectionColours::marks_data()
{
    QTest::addColumn<bool>("defaultColours");
    QTest::addColumn<bool>("border");
    QTest::addColumn<unsigned>("fill");
    QTest::newRow("user's colour, no border") << false << false << 0x00000001u;
    QTest::newRow("user's colour, border") << false << true << 0x00000001u;
    QTest::newRow("built-in colour") << true << true << defaultSectionColours()[3];
}

void TestSectionColours::marks()
{
    QFETCH(bool, defaultColours);
    QFETCH(bool, border);
    QFETCH(unsigned, fill);
    // This is section 3's mark: the user's colour unless the built-in colours are on, and a black
    // border only when asked for.
    const ColourMark mark = colourMark(3, Chosen, defaultColours, border);
    QCOMPARE(mark.fill, fill);
    QCOMPARE(mark.blackBorder, border);
}

QTEST_GUILESS_MAIN(TestSectionColours)
#include "tst_sectioncolours.moc"

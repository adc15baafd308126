// Importing and deleting theme folders: what is refused, and that nothing
// outside the themes folder is ever written or deleted, whatever the name.
#include "themes/themefolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace themes;

namespace {

void touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestThemeFolders final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void importRefusals_data();
    void importRefusals();
    void importCopiesFilesOnly();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteStaysInside();

private:
    // m_root is the temporary folder and m_themes its program/themes, the folder every call is
    // confined to.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;
    QString m_themes;
};

void TestThemeFolders::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_root = m_dir->path();
    QDir root(m_root);
    m_themes = root.filePath("program/themes");
    // Blue is a full theme already in place and default exists too. new/Green is a theme to
    // import, with a sub-folder. bare/Empty has no files, and half/Half lacks Colors.clr.
    for (const char* folder : {"program/themes/default", "program/themes/Blue", "program/myarcs",
                               "new/Green", "new/Green/sub", "bare/Empty", "half/Half"})
        QVERIFY(root.mkpath(QString::fromLatin1(folder)));
    for (const char* file : {"program/themes/Blue/Fonts.txt", "program/themes/Blue/Colors.clr",
                             "new/Green/fonts.TXT", "new/Green/Colors.clr", "new/Green/add.bmp",
                             "new/Green/sub/deep.bmp", "half/Half/Fonts.txt",
                             "program/myarcs/coarc.abs"})
        touch(root.filePath(QString::fromLatin1(file)));
    // themes/arcs is a link to the folder holding the archive, so a theme name can lead outside
    // the themes folder.
    QVERIFY(QFile::link(root.filePath("program/myarcs"), root.filePath("program/themes/arcs")));
}

void TestThemeFolders::importRefusals_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("empty") << "" << "does not contain a valid theme";
    QTest::newRow("missing") << "nowhere/Theme" << "does not contain a valid theme";
    QTest::newRow("no text files") << "bare/Empty" << "does not contain a valid theme";
    QTest::newRow("no Colors.clr") << "half/Half" << "does not contain a valid theme";
    QTest::newRow("the destination itself") << "program/themes/Blue" << "itself";
    // The same folder reached through .. must still be recognised as the destination.
    QTest::newRow("the destination, by another path")
        << "program/themes/../themes/Blue" << "itself";
}

void TestThemeFolders::importRefusals()
{
    QFETCH(QString, source);
    QFETCH(QString, refusal);
    // The empty row passes a null path rather than the root folder itself.
    const QString path = source.isEmpty() ? QString() : QDir(m_root).filePath(source);
    const ImportCheck check = checkImport(m_themes, path);
    QVERIFY(!check.plan);
    QVERIFY2(check.refusal.contains(refusal), qPrintable(check.refusal));
}

void TestThemeFolders::importCopiesFilesOnly()
{
    const QString source = QDir(m_root).filePath("new/Green");
    const ImportCheck check = checkImport(m_themes, source);
    QVERIFY(check.plan);
    QCOMPARE(check.plan->name, "Green");
    QVERIFY(!check.plan->exists);
    // An empty list means the import had nothing to report. Only the files at Green's top level
    // are copied, not the sub-folder and its file, and names keep their letter case.
    QCOMPARE(importTheme(*check.plan, source), QStringList());
    const QDir green(QDir(m_themes).filePath("Green"));
    QCOMPARE(green.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"Colors.clr", "add.bmp", "fonts.TXT"}));
    // A second import finds it and would overwrite.
    QVERIFY(checkImport(m_themes, source).plan->exists);
}

// Every row must be refused: the default theme, the theme in use (Blue is passed as current),
// names that climb out with .., a link leading outside, and the empty name.
void TestThemeFolders::deleteRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("default") << "default" << true;
    QTest::newRow("in use") << "Blue" << true;
    QTest::newRow("up a level") << ".." << true;
    QTest::newRow("the archive") << "../myarcs" << true;
    QTest::newRow("a link out of the folder") << "arcs" << true;
    QTest::newRow("empty") << "" << true;
}

void TestThemeFolders::deleteRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    const auto refusal = deleteRefusal(m_themes, name, "Blue");
    QCOMPARE(bool(refusal), refused);
    QCOMPARE(*refusal, "I can not delete my default theme!");
}

void TestThemeFolders::deleteStaysInside()
{
    // Each name here climbs out, follows the link out, is empty or is the root. deleteTheme must
    // refuse them all and touch nothing, as the archive file and the default folder checked next
    // show.
    for (const char* name : {"..", "../myarcs", "arcs", "", "/"})
        QVERIFY2(!deleteTheme(m_themes, QString::fromLatin1(name)), name);
    QVERIFY(QFile::exists(QDir(m_root).filePath("program/myarcs/coarc.abs")));
    QVERIFY(QDir(m_themes).exists("default"));
    // An ordinary theme that is not in use is deleted.
    QVERIFY(deleteTheme(m_themes, "Blue"));
    QVERIFY(!QDir(m_themes).exists("Blue"));
}

QTEST_GUILESS_MAIN(TestThemeFolders)
#include "tst_themefolders.moc"

/*
 * Checks the attachment helpers against a temporary program folder that holds three empty files.
 * openAttachment is tested for the order of places it tries, attachmentCaption for the short label
 * it makes, and withoutAttachmentFolders for the program folder prefixes it cuts away. The desktop
 * double answers each open by whether the target exists or is a mailto address. Its opened list
 * records every attempt, so each data row names the whole sequence of targets up to the one that
 * opens. initTestCase creates the files, so it has to run before any data-driven test.
 */
#include "shared/attachment.h"
#include "platform/testing/recordingdesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace shared;

class TestAttachment final : public QObject
{
    Q_OBJECT
private:
    // Every test path is built inside this folder; QTemporaryDir removes it when the test object
    // is destroyed.
    QTemporaryDir m_program;

    // A desktop that opens only what exists, as the real one does.
    platform::RecordingDesktop desktop()
    {
        platform::RecordingDesktop d;
        // Only mailto targets and paths that exist count as opened. A relative name such as
        // "offer.pdf" is looked up from the working directory, so the first, as-it-stands try
        // fails.
        d.opens = [](const QString& target) {
            return target.startsWith("mailto:") || QFile::exists(target);
        };
        return d;
    }

    void touch(const QString& relative)
    {
        const QString path = QDir(m_program.path()).filePath(relative);
        // Creates missing parent folders first, for example allegati/2026 for minutes.txt;
        // QFile::open does not create folders.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // Opening for writing creates the empty file. A failure is recorded and ends only this
        // helper, not initTestCase.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    QString inProgram(const QString& relative) const
    {
        return QDir(m_program.path()).filePath(relative);
    }

private slots:
    void initTestCase()
    {
        touch("allegati/offer.pdf");
        touch("attaches/plan.odt");
        touch("allegati/2026/minutes.txt");
    }

    void fallBackFolders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tried"); // relative to the program folder
        QTest::addColumn<bool>("opened");
        // Trace: "offer.pdf" is tried as it stands and fails, then allegati/offer.pdf exists, so
        // the search stops and attaches is never tried.
        QTest::newRow("bare name in allegati opens once")
            << "offer.pdf" << QStringList{"offer.pdf", "allegati/offer.pdf"} << true;
        QTest::newRow("bare name in attaches")
            << "plan.odt" << QStringList{"plan.odt", "allegati/plan.odt", "attaches/plan.odt"} << true;
        // The backslash sub-path is tried as given first, then under allegati with forward
        // slashes, where it exists.
        QTest::newRow("sub-path stored the Windows way")
            << "2026\\minutes.txt" << QStringList{"2026\\minutes.txt", "allegati/2026/minutes.txt"} << true;
        // The full path fails as given and under both folders with its separators turned to '/'.
        // Only then is the bare file name tried in each folder, and the fifth try finds
        // attaches/plan.odt.
        QTest::newRow("full path from elsewhere: file name in attaches")
            << "C:\\old\\docs\\plan.odt"
            << QStringList{"C:\\old\\docs\\plan.odt", "allegati/C:/old/docs/plan.odt",
                           "attaches/C:/old/docs/plan.odt", "allegati/plan.odt", "attaches/plan.odt"}
            << true;
        // All five tries fail. For a bare name the whole-text tries and the file-name tries build
        // the same paths, so each folder appears twice.
        QTest::newRow("nothing anywhere")
            << "gone.txt"
            << QStringList{"gone.txt", "allegati/gone.txt", "attaches/gone.txt", "allegati/gone.txt",
                           "attaches/gone.txt"}
            << false;
        QTest::newRow("mail address opens as it stands")
            << "mailto:anna@example.com" << QStringList{"mailto:anna@example.com"} << true;
    }
    void fallBackFolders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tried);
        auto d = desktop();
        QTEST(openAttachment(text, m_program.path(), d), "opened");
        // Only the first try is the raw text; every later one is expected as an absolute path
        // under the program folder.
        QStringList expected{tried.first()};
        for (const QString& t : tried.mid(1))
            expected << inProgram(t);
        QCOMPARE(d.opened, expected);
    }

    void emptyTextDoesNothing()
    {
        auto d = desktop();
        // Empty text returns false before any open is tried.
        QVERIFY(!openAttachment(QString(), m_program.path(), d));
        QVERIFY(d.opened.isEmpty());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("windows path") << "C:\\docs\\plan.txt"
                                      << "plan.txt";
        QTest::newRow("unix path") << "/home/ann/docs/plan.txt"
                                   << "plan.txt";
        QTest::newRow("relative, forward") << "sub/plan.txt"
                                           << "plan.txt";
        QTest::newRow("mixed") << "sub\\deeper/plan.txt"
                               << "plan.txt";
        QTest::newRow("web address") << "http://www.example.com/page"
                                     << "page";
        QTest::newRow("web site, trailing slash") << "http://www.example.com/"
                                                  << "www.example.com";
        QTest::newRow("folder, trailing slash") << "/home/ann/docs/"
                                                << "docs";
        QTest::newRow("mail address") << "mailto:ann@example.com"
                                      << "ann@example.com";
        QTest::newRow("bare name") << "plan.txt"
                                   << "plan.txt";
        QTest::newRow("empty") << ""
                               << "";
    }

    void captions()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QCOMPARE(shared::attachmentCaption(text), caption);
    }

    // clang-format off
    void attachmentFolders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // Only the part after the program folder's allegati or attaches segment is kept, so
        // sub-folders such as bills/ survive.
        QTest::newRow("file in allegati") << "/opt/corv/allegati/bills/march.pdf" << "bills/march.pdf";
        QTest::newRow("file in attaches") << "/opt/corv/attaches/a.txt" << "a.txt";
        QTest::newRow("windows separators") << "\\opt\\corv\\allegati\\a.txt" << "a.txt";
        // A folder with the same name outside the program folder is left whole, and a different
        // letter case also stops the match.
        QTest::newRow("elsewhere untouched") << "/home/me/allegati/a.txt" << "/home/me/allegati/a.txt";
        // The prefix is cut even in the middle of the text, so words before it stay.
        QTest::newRow("cut wherever it stands") << "see /opt/corv/allegati/a.txt" << "see a.txt";
        QTest::newRow("letter case counts") << "/opt/corv/Allegati/a.txt" << "/opt/corv/Allegati/a.txt";
        QTest::newRow("web address") << "http://www.example.com" << "http://www.example.com";
    }
    // clang-format on
    void attachmentFolders()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(withoutAttachmentFolders(text, "/opt/corv"), stored);
        // The program folder is given with and without a trailing slash; both must give the same
        // result.
        QCOMPARE(withoutAttachmentFolders(text, "/opt/corv/"), stored);
    }
};

QTEST_GUILESS_MAIN(TestAttachment)
#include "tst_attachment.moc"

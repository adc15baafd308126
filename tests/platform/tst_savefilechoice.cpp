// How a save settles the name of its file and when it asks before
// replacing one.
#include "platform/savefilechoice.h"
#include "platform/testing/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::SaveChoice;

namespace {

// Two types split by ";;": settledName_data takes section 0 as the rich text filter and section 1
// as plain text.
const QString Documents = "Rich Text Format (RTF) (*.rtf);;Text file (TXT) (*.txt)";
// A type with two extensions followed by an "All files" type, for the rows where the chosen filter
// allows any name.
const QString Cards = "vCard (*.vcf *.vcard);;All files (*)";

} // namespace

class TestSaveFileChoice final : public QObject
{
    Q_OBJECT
private slots:
    // Rows give what was typed, the filter the dialog reported and the full filter list, then the
    // path and filter expected after settling. For example "/d/week" with the plain text filter
    // settles to "/d/week.txt".
    void settledName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        const QString rtf = Documents.section(";;", 0, 0);
        const QString txt = Documents.section(";;", 1, 1);
        QTest::newRow("bare name, plain text chosen")
            << "/d/week" << txt << Documents << "/d/week.txt" << txt;
        QTest::newRow("bare name, rich text chosen")
            << "/d/week" << rtf << Documents << "/d/week.rtf" << rtf;
        // The typed ".txt" belongs to an offered type, so the name is kept and the filter follows
        // it, even though rich text was chosen.
        QTest::newRow("another offered type's extension wins")
            << "/d/week.txt" << rtf << Documents << "/d/week.txt" << txt;
        // Extensions are matched regardless of case, and the capitals as typed stay in the path.
        QTest::newRow("extension in capitals")
            << "/d/week.RTF" << txt << Documents << "/d/week.RTF" << rtf;
        // ".2026" matches no type, so the chosen filter's extension is appended:
        // "/d/notes.2026.txt".
        QTest::newRow("a dot that is no type's")
            << "/d/notes.2026" << txt << Documents << "/d/notes.2026.txt" << txt;
        // A trailing dot is not doubled: "friends." becomes "friends.csv", not "friends..csv".
        QTest::newRow("trailing dot") << "/d/friends."
                                      << "Comma Separated Value (*.csv)"
                                      << "Comma Separated Value (*.csv)"
                                      << "/d/friends.csv"
                                      << "Comma Separated Value (*.csv)";
        QTest::newRow("second extension of a type")
            << "/d/book.vcard"
            << "vCard (*.vcf *.vcard)" << Cards << "/d/book.vcard"
            << "vCard (*.vcf *.vcard)";
        // "All files" accepts any extension, so both the name and that filter stay as they are.
        QTest::newRow("all files keeps any extension") << "/d/book.txt"
                                                       << "All files (*)" << Cards << "/d/book.txt"
                                                       << "All files (*)";
        // With "All files" and no extension, the first type that has an extension supplies one:
        // ".vcf" from vCard.
        QTest::newRow("all files, bare name") << "/d/book"
                                              << "All files (*)" << Cards << "/d/book.vcf"
                                              << "vCard (*.vcf *.vcard)";
        QTest::newRow("dialog says nothing") << "/d/book"
                                             << "" << Cards << "/d/book.vcf"
                                             << "vCard (*.vcf *.vcard)";
        // The dot in "d.x" is in the folder, so "book" counts as a bare name and gets ".vcf".
        QTest::newRow("a dot in the folder only") << "/d.x/book"
                                                  << "" << Cards << "/d.x/book.vcf"
                                                  << "vCard (*.vcf *.vcard)";
    }
    void settledName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, filters);
        QFETCH(QString, path);
        QFETCH(QString, type);
        const SaveChoice settled = platform::settleSaveName(typed, chosen, filters);
        QCOMPARE(settled.path, path);
        QCOMPARE(settled.filter, type);
    }

    // The scripted dialog always returns the bare "friends", which settles to "friends.vcf". Only
    // an existing file of that settled name should bring the overwrite question, and the answer
    // decides whether a path is chosen.
    void asksOnlyAboutTheSettledName_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("no such file") << "other.vcf" << false << QStringList() << true;
        QTest::newRow("replace") << "friends.vcf" << true
                                 << QStringList{"Overwrite \"friends.vcf\"?"} << true;
        QTest::newRow("keep") << "friends.vcf" << false << QStringList{"Overwrite \"friends.vcf\"?"}
                              << false;
        // The name typed exists too, but the file written is another.
        QTest::newRow("bare name exists") << "friends" << false << QStringList() << true;
    }
    void asksOnlyAboutTheSettledName()
    {
        QFETCH(QString, existing);
        QFETCH(bool, answer);
        QFETCH(QStringList, asked);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        QFile old(dir.filePath(existing));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        platform::ScriptedPrompter prompter;
        // The save dialog's scripted result: a name without an extension.
        prompter.files.enqueue(dir.filePath("friends"));
        // Queued on every row, but read only when the question is asked.
        prompter.answers.enqueue(answer);
        const auto choice = platform::chooseSaveFile(
            prompter, {.title = "Export", .proposedPath = dir.filePath("x.vcf"), .filters = Cards});
        QCOMPARE(prompter.shownTexts(), asked);
        QCOMPARE(choice.has_value(), chosen);
        if (choice)
            QCOMPARE(choice->path, dir.filePath("friends.vcf"));
        QCOMPARE(prompter.saveDialogs.size(), 1);
        // The proposed path must reach the dialog unchanged, and the dialog must open exactly
        // once.
        QCOMPARE(prompter.saveDialogs.first().proposedPath, dir.filePath("x.vcf"));
    }

    // "live" settles to "live.abs", which exists and would bring the overwrite question. The
    // refusal is checked first: its text is shown as a warning and nothing is chosen, so the
    // queued true answer is never used.
    void aRefusedNameIsToldBeforeAnyQuestion()
    {
        QTemporaryDir dir;
        QFile old(dir.filePath("live.abs"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        platform::ScriptedPrompter prompter;
        prompter.files.enqueue(dir.filePath("live"));
        prompter.answers.enqueue(true);
        QString seen;
        const auto choice = platform::chooseSaveFile(
            prompter, {.title = "Backup",
                       .proposedPath = {},
                       .filters = "Backup (*.abs)",
                       .refusal = [&seen](const QString& path) {
                           seen = path;
                           return QStringLiteral("not over the archive in use");
                       }});
        QVERIFY(!choice);
        QCOMPARE(seen, dir.filePath("live.abs"));
        QCOMPARE(prompter.shownTexts(), QStringList{"not over the archive in use"});
        QCOMPARE(prompter.shown.first().kind, platform::Prompter::Kind::Warning);
    }

    void aCancelledDialogChoosesNothing()
    {
        platform::ScriptedPrompter prompter;
        // With no file queued the dialog gives nothing, as a cancel does; chooseSaveFile must then
        // return nothing and show no message.
        QVERIFY(!platform::chooseSaveFile(prompter, {.title = "Export", .filters = Cards}));
        QVERIFY(prompter.shown.isEmpty());
    }
};

QTEST_MAIN(TestSaveFileChoice)
#include "tst_savefilechoice.moc"

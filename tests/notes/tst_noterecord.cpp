/*
 * Tests the note-record rules (stored titles, title-bar text, conversion between stored CRLF and
 * editor line feeds) and the insert, update and delete helpers. The helpers run on a
 * NotesArchive's general query, and each step reads the CRnot80 table back with column() to see
 * what was written.
 */
#include "notes/noterecord.h"
#include "notesarchive.h"
#include "platform/testing/manualclock.h"

using namespace notes;

class TestNoteRecord final : public QObject
{
    Q_OBJECT
private slots:
    void titleRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // An empty title becomes the moment of saving, as date and time joined by a comma with
        // dashes inside each part.
        QTest::newRow("empty gets the moment of saving") << ""
                                                         << "2026-12-09,08-05-03";
        QTest::newRow("lower-case first letter") << "shopping list"
                                                 << "Shopping list";
        QTest::newRow("already upper") << "Ideas"
                                       << "Ideas";
        // A lower-case accented first letter is left as typed, unlike the "s" above, which is
        // capitalised.
        QTest::newRow("accented letter stays") << "\u00e8 tempo"
                                               << "\u00e8 tempo";
        QTest::newRow("digit first") << "1st draft"
                                     << "1st draft";
        QTest::newRow("only the first letter") << "a b c"
                                               << "A b c";
        // A single blank counts as a title and is not replaced by the timestamp, so the emptiness
        // test does no trimming.
        QTest::newRow("a blank is a title") << " "
                                            << " ";
    }
    void titleRules()
    {
        QFETCH(QString, typed);
        QTEST(noteTitle(typed, QDateTime(QDate(2026, 12, 9), QTime(8, 5, 3))), "stored");
    }

    void titleBar_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("bar");
        const QString t28 = QString(28, u'x');
        // 25 letters plus 4 digits make 29 characters, one past the longest title shown whole.
        const QString t29 = QStringLiteral("abcdefghijklmnopqrstuvwxy") + QStringLiteral("1234");
        QTest::newRow("empty") << ""
                               << " ";
        QTest::newRow("28 characters whole") << t28 << u' ' + t28;
        // Up to 28 characters the bar is one space plus the title; longer titles get two spaces,
        // their first 25 characters and "...", 30 characters in all (2 + 25 + 3).
        QTest::newRow("29 characters cut") << t29 << "  abcdefghijklmnopqrstuvwxy...";
        QTest::newRow("long") << QString(200, u'z') << "  " + QString(25, u'z') + "...";
    }
    void titleBar()
    {
        QFETCH(QString, title);
        QTEST(titleBarText(title), "bar");
    }

    void lineEnds_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("editor");
        QTest::newRow("CRLF") << "ab\r\nc\r\n"
                              << "ab\nc\n";
        QTest::newRow("lone CR and LF") << "a\rb\nc"
                                        << "a\nb\nc";
        QTest::newRow("no breaks") << "abc"
                                   << "abc";
        QTest::newRow("empty lines") << "\r\n\r\n"
                                     << "\n\n";
    }
    void lineEnds()
    {
        QFETCH(QString, stored);
        QFETCH(QString, editor);
        QCOMPARE(editorText(stored), editor);
        QVERIFY(sameNoteText(stored, editor));
        QVERIFY(sameNoteText(storedText(editor), stored));
        // The pattern matches a CR with no LF after it or an LF with no CR before it, so
        // storedText must leave no lone break of either kind.
        QVERIFY(
            !storedText(editor).contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
        // One extra character makes the texts differ, so sameNoteText ignores only how lines end.
        QVERIFY(!sameNoteText(stored, editor + u'x'));
    }

    // A note goes into the archive with CRLF and comes back into the editor
    // with line feeds: the two must count as the same text.
    void crlfRoundTripIsNotAnEdit()
    {
        NotesArchive archive;
        const QString typed = QStringLiteral("first line\nsecond line\n\nlast");
        // insertNote takes the stored form, so storedText turns the typed line feeds into CRLF
        // first.
        insertNote(*archive.general, {QStringLiteral("t"), storedText(typed), QString()},
                   QDateTime::currentDateTime());
        const QStringList texts =
            archive.column(QStringLiteral("SELECT * FROM CRnot80"), QStringLiteral("note"));
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0], QStringLiteral("first line\r\nsecond line\r\n\r\nlast"));
        QVERIFY(sameNoteText(texts[0], typed));
        QCOMPARE(editorText(texts[0]), typed);
    }

    void insertUpdateDelete()
    {
        NotesArchive archive;
        platform::ManualClock clock(QDateTime(QDate(2026, 12, 9), QTime(8, 5, 3)));
        store::Query& q = *archive.general;

        // With an empty title, the returned stored title is the moment taken from the clock.
        QCOMPARE(
            insertNote(q, {QString(), QStringLiteral("text"), QStringLiteral("Work")}, clock.now()),
            QStringLiteral("2026-12-09,08-05-03"));
        // insertedKey gives the key of the row just inserted, which the update and delete below
        // use.
        const qint64 key = q.insertedKey();
        QVERIFY(key > 0);
        // Quotes and semicolons are values, never statement text.
        const QString odd = QStringLiteral("say \"hi\"; DROP TABLE CRnot80");
        // updateNote returns the title as stored, with its first letter capitalised.
        QCOMPARE(updateNote(q, key, {QStringLiteral("z") + odd, odd, odd}, clock.now()),
                 QStringLiteral("Z") + odd);
        QCOMPARE(archive.column(QStringLiteral("SELECT * FROM CRnot80")),
                 QStringList{QStringLiteral("Z") + odd});
        QCOMPARE(archive.column(QStringLiteral("SELECT * FROM CRnot80"), QStringLiteral("gruppo")),
                 QStringList{odd});

        QVERIFY(updateNoteText(q, key, QStringLiteral("new\r\ntext")));
        QCOMPARE(q.rowsAffected(), 1);
        QCOMPARE(archive.column(QStringLiteral("SELECT * FROM CRnot80"), QStringLiteral("note")),
                 QStringList{QStringLiteral("new\r\ntext")});

        // An imported note is titled with its file name, and ordering by codnot puts it after the
        // note inserted earlier.
        insertImportedNote(q, QStringLiteral("file.txt"), QStringLiteral("x\r\n"));
        QCOMPARE(archive.column(QStringLiteral("SELECT * FROM CRnot80 ORDER BY codnot"),
                                QStringLiteral("id")),
                 (QStringList{QStringLiteral("Z") + odd, QStringLiteral("file.txt")}));

        deleteNote(q, key);
        // The delete removes only the row with that key, leaving the imported note.
        QCOMPARE(q.rowsAffected(), 1);
        QCOMPARE(archive.column(QStringLiteral("SELECT * FROM CRnot80")),
                 QStringList{QStringLiteral("file.txt")});
        // A note deleted meanwhile takes no text, and says so.
        QVERIFY(!updateNoteText(q, key, QStringLiteral("late")));
    }
};

QTEST_GUILESS_MAIN(TestNoteRecord)
#include "tst_noterecord.moc"

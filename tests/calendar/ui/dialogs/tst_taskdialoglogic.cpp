/*
 * Unit tests for the logic behind the task dialogs, checked without opening any widget. They cover
 * time-text checks, which time field is named first, how the one-shot options exclude each other,
 * the floor on the expiry date, the date text of each chooser mode, the yearly count label, the
 * done line, the layout of the hint text, the texts of each kind, and reading a stored task back.
 * Every formatting call gets the same United States English locale, so the expected month and
 * weekday names are fixed. The last two tests store a draft through ArchiveFixture::add and read
 * it back by the returned key with readStoredTask.
 */
#include "../../archivefixture.h"
#include "calendar/taskdialoglogic.h"

using namespace calendar;

// Holds one English locale for every test, so the results do not depend on the machine's locale.
class TestTaskDialogLogic final : public QObject
{
    Q_OBJECT
    const QLocale english{QLocale::English, QLocale::UnitedStates};

private slots:
    // clang-format off
    void timeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The blank mask "  :  " is accepted because it means no time was entered, not a bad time.
        QTest::newRow("empty time") << "  :  " << true;
        QTest::newRow("half past two") << "14:30" << true;
        QTest::newRow("midnight") << "00:00" << true;
        QTest::newRow("last minute") << "23:59" << true;
        // A blank may stand for the first hour digit only; a blank after the digit, as in "9 :30",
        // is refused.
        QTest::newRow("hour with a leading blank") << " 9:30" << true;
        QTest::newRow("hour with a trailing blank") << "9 :30" << false;
        // The range is checked as well as the shape: hour 24 and minute 60 are both out.
        QTest::newRow("hour 24") << "24:00" << false;
        QTest::newRow("minute 60") << "12:60" << false;
        // A half-filled mask fails in both directions: minutes without an hour, or an hour without
        // both minute digits.
        QTest::newRow("minutes missing") << "14:  " << false;
        QTest::newRow("one minute digit") << "14:3 " << false;
        QTest::newRow("hour missing") << "  :30" << false;
        QTest::newRow("other separator") << "14.30" << false;
        // The text must keep the five-character HH:MM shape, so "1430" fails, and so does the
        // empty string, which differs from the blank mask.
        QTest::newRow("short") << "1430" << false;
        QTest::newRow("nothing") << "" << false;
    }
    // clang-format on
    void timeTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(isValidTimeText(text, english), valid);
    }

    void theFirstBadFieldIsNamed()
    {
        // Two blank fields are no problem, so no message is given.
        QCOMPARE(timeProblem("  :  ", "  :  ", english), std::nullopt);
        // When both fields are bad only "From" is named, because the check stops at the first
        // failure.
        QCOMPARE(timeProblem("25:00", "26:00", english).value(),
                 "The value entered in the field \"From\" is not a valid time.");
        // A valid From with a half-typed To names the "To" field.
        QCOMPARE(timeProblem("10:00", "1 :6 ", english).value(),
                 "The value entered in the field \"To\" is not a valid time.");
    }

    // clang-format off
    void oneShotOptionsExcludeEachOther_data()
    {
        QTest::addColumn<bool>("deleteAfter");
        QTest::addColumn<bool>("torment");
        QTest::addColumn<bool>("expiration");
        QTest::addColumn<QList<bool>>("enabled");
        // With nothing ticked all three options stay enabled; ticking any one leaves only that one
        // enabled.
        QTest::newRow("none ticked") << false << false << false << QList<bool>{true, true, true};
        QTest::newRow("delete after") << true << false << false << QList<bool>{true, false, false};
        QTest::newRow("torment") << false << true << false << QList<bool>{false, true, false};
        QTest::newRow("expiration") << false << false << true << QList<bool>{false, false, true};
    }
    // clang-format on
    void oneShotOptionsExcludeEachOther()
    {
        QFETCH(bool, deleteAfter);
        QFETCH(bool, torment);
        QFETCH(bool, expiration);
        QFETCH(QList<bool>, enabled);
        const OneShotOptionsEnabled e = oneShotOptionsEnabled(deleteAfter, torment, expiration);
        // The braced list is in extra parentheses because QCOMPARE is a macro and the commas would
        // otherwise split its arguments.
        QCOMPARE((QList<bool>{e.deleteAfter, e.torment, e.expiration}), enabled);
    }

    void expiryNeverBeforeTheTask()
    {
        const QDate task(2026, 5, 10);
        // raisedExpiry keeps the later of the expiry and the task date: 1 May is raised to 10 May,
        // 1 June stays.
        QCOMPARE(raisedExpiry(QDate(2026, 5, 1), task), task);
        QCOMPARE(raisedExpiry(QDate(2026, 6, 1), task), QDate(2026, 6, 1));
        // An invalid date falls back to the task date.
        QCOMPARE(raisedExpiry(QDate(), task), task);
        // A Modify dialog: no stored expiry starts at today, then the floor.
        QCOMPARE(loadedExpiry(std::nullopt, QDate(2026, 7, 1), task), QDate(2026, 7, 1));
        // Today, 1 January, is before the task and is raised to 10 May.
        QCOMPARE(loadedExpiry(std::nullopt, QDate(2026, 1, 1), task), task);
        // A stored expiry is used instead of today even when today is later, and it is still
        // raised to the floor: 1 April becomes 10 May, not 1 July.
        QCOMPARE(loadedExpiry(QDate(2026, 4, 1), QDate(2026, 7, 1), task), task);
    }

    // clang-format off
    void chooserShowsTheModesForm_data()
    {
        QTest::addColumn<char>("mode");
        QTest::addColumn<QString>("text");
        // The same date, 7 March 2026, gives the full date, the day and month, the two-digit day
        // and the weekday name in the four modes.
        QTest::newRow("G") << 'G' << "7 March 2026";
        QTest::newRow("A") << 'A' << "7 March";
        QTest::newRow("M") << 'M' << "07";
        QTest::newRow("S") << 'S' << "Saturday";
    }
    // clang-format on
    void chooserShowsTheModesForm()
    {
        QFETCH(char, mode);
        QFETCH(QString, text);
        QCOMPARE(chooserDateText(ChooserMode(mode), QDate(2026, 3, 7), english), text);
    }

    // clang-format off
    void yearsCount_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("label");
        // The end date is fixed at 10 December 2026 and whole years are counted: from 15 June 2000
        // that gives 26.
        QTest::newRow("26 years") << QDate(2000, 6, 15) << "Years count: 26 - Period: 15 Jun 2000 - 10 Dec 2026";
        QTest::newRow("the day itself") << QDate(2026, 12, 10) << "Years count: 0 - Period: 10 Dec 2026 - 10 Dec 2026";
        // From 11 December 2025 the period is one day short of a year, so the count is 0.
        QTest::newRow("a day short") << QDate(2025, 12, 11) << "Years count: 0 - Period: 11 Dec 2025 - 10 Dec 2026";
        // A start after the end gives a negative count, -2 from 2028, and the period is printed in
        // the same order.
        QTest::newRow("later year") << QDate(2028, 1, 1) << "Years count: -2 - Period: 01 Jan 2028 - 10 Dec 2026";
    }
    // clang-format on
    void yearsCount()
    {
        QFETCH(QDate, start);
        QFETCH(QString, label);
        QCOMPARE(yearsCountLabel(true, start, QDate(2026, 12, 10), english), label);
        // With counting off the label is a fixed sentence whatever the dates.
        QCOMPARE(yearsCountLabel(false, start, QDate(2026, 12, 10), english),
                 "The task starts from an year");
    }

    void doneLine()
    {
        // The marker decides the line: "Y" prints the weekday and full date, "N" prints "not yet."
        // whatever the date is.
        QCOMPARE(calendar::doneLine({QDate(2026, 4, 3), "Y"}, english),
                 "Done: Friday 3 April 2026");
        QCOMPARE(calendar::doneLine({QDate(2026, 4, 3), "N"}, english), "Done: not yet.");
    }

    void descriptionMessageLayout()
    {
        const QString text =
            descriptionMessage("Insert occasional tasks or one-time appointments.");
        // Sections are separated by doubled carriage returns, and the given sentence follows the
        // DESCRIPTION heading.
        QVERIFY(text.startsWith("DESCRIPTION:\r\rInsert occasional tasks or one-time "
                                "appointments.\r\rATTACH:\r\r- If you share"));
        QVERIFY(text.contains("\"mailto:\""));
        QVERIFY(
            text.contains("\r   The characters \",\" and \";\" separate the email address.\r\r"));
        QVERIFY(text.contains("\"http://\""));
        // No line feed may appear anywhere, only carriage returns.
        QVERIFY(!text.contains(u'\n'));
    }

    void kindsTexts()
    {
        // The texts are chosen by the one-letter kind and the dialog mode, so New and Modify give
        // different title bars and captions.
        QCOMPARE(taskDialogTexts("O", DialogMode::New).titleBar, "Insert One Shot");
        QCOMPARE(taskDialogTexts("O", DialogMode::Modify).windowCaption, "-> Modify One Shot Task");
        QCOMPARE(taskDialogTexts("M", DialogMode::New).windowCaption, "-> New Montly Task");
        QCOMPARE(taskDialogTexts("M", DialogMode::Modify).kindSentence,
                 "Modify events that will happen once a every month, like the house payment.");
        // Weekly dialogs open the date chooser in weekday mode.
        QCOMPARE(taskDialogTexts("W", DialogMode::New).chooserMode, ChooserMode::Weekday);
        QCOMPARE(taskDialogTexts("Y", DialogMode::New).chooserTitle, "Chose the day and the month");
    }

    void readsAStoredTask()
    {
        ArchiveFixture a;
        TaskDraft d = draftOn(QDate(2026, 3, 10), "Dentist");
        d.from = "09:30";
        d.oneShotOption = OneShotOption::Torment;
        d.suspended = true;
        // add stores the draft under kind "O" and returns its codimp key.
        const qint64 key = a.add("O", d);
        const auto t = readStoredTask(a.db, key);
        QVERIFY(t);
        QCOMPARE(t->kind, "O");
        QCOMPARE(t->draft.description, "Dentist");
        QCOMPARE(t->draft.from, "09:30");
        QCOMPARE(t->draft.date, QDate(2026, 3, 10));
        QCOMPARE(t->draft.oneShotOption, OneShotOption::Torment);
        QVERIFY(t->draft.suspended);
        // For this draft the stored expiry reads back as the task date.
        QCOMPARE(t->storedExpiry, QDate(2026, 3, 10));
        // A new task is not marked done.
        QVERIFY(!t->done.marked());
        // A key with no row gives an empty result, not a default task.
        QVERIFY(!readStoredTask(a.db, key + 1));

        // An expiry that was never written reads as none.
        store::Query q(a.db);
        // NULL is written straight into scadenza so that the read path meets a column the writer
        // never left empty.
        q.setSql({"UPDATE CRarc66 SET scadenza = NULL WHERE codimp = " + QString::number(key)});
        q.execSql();
        QCOMPARE(readStoredTask(a.db, key)->storedExpiry, std::nullopt);
    }

    void everyOtherIsReadFromTheKindsColumn()
    {
        ArchiveFixture a;
        TaskDraft d = draftOn(QDate(2026, 1, 5));
        d.everyOther = true;
        // Weekly, monthly and yearly tasks each bring everyOther back from storage.
        QVERIFY(readStoredTask(a.db, a.add("W", d))->draft.everyOther);
        QVERIFY(readStoredTask(a.db, a.add("M", d))->draft.everyOther);
        d.countYears = true;
        const auto yearly = readStoredTask(a.db, a.add("Y", d));
        QVERIFY(yearly->draft.everyOther);
        // On a yearly task both flags are kept, so one does not overwrite the other.
        QVERIFY(yearly->draft.countYears);
        d.everyOther = false;
        // Cleared, the flag reads back false, so it is not stuck on.
        QVERIFY(!readStoredTask(a.db, a.add("W", d))->draft.everyOther);
    }
};

// QTEST_GUILESS_MAIN is enough here because no widget is created.
QTEST_GUILESS_MAIN(TestTaskDialogLogic)
#include "tst_taskdialoglogic.moc"

// Reading iCalendar files into tasks: our own exports come back as the
// tasks they were, files of other calendars give the values they mean, what
// no task can hold is named, and bad files write nothing.
#include "archivefixture.h"
#include "../archivedump.h"

#include "calendar/icalexport.h"
#include "calendar/icalimport.h"
#include "calendar/taskrecurrence.h"
#include "store/sqlerror.h"

#include <QProcess>
#include <QRandomGenerator>

#include <map>
#include <set>

using namespace calendar;

namespace {

const QTimeZone Rome("Europe/Rome");

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(ICS_FIXTURES "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read fixture %s", name);
    return f.readAll();
}

QStringList droppedLines(const QList<IcsDropped>& dropped)
{
    QStringList out;
    for (const IcsDropped& d : dropped)
        out << d.where + ": " + d.what;
    return out;
}

QStringList skippedEvents(const QList<IcsSkipped>& skipped)
{
    QStringList out;
    for (const IcsSkipped& s : skipped)
        out << s.summary + ": " + s.reason;
    return out;
}

const TaskColumns* taskNamed(const std::vector<TaskColumns>& tasks, const QString& id)
{
    for (const TaskColumns& t : tasks)
        if (t.id == id)
            return &t;
    return nullptr;
}

// The starts of each event of `file` by an expander of its own, independent
// of this program, on Rome's clock: UID, day and time (empty for a whole
// day), tab-separated.
QStringList expandedStarts(const QString& file, const QDate& first, int days)
{
    QProcess python;
    python.start("/usr/bin/python3", {EXPAND_ICS, file, first.toString(Qt::ISODate),
                                      QString::number(days), "Europe/Rome"});
    if (!python.waitForFinished(300000) || python.exitCode() != 0)
        qFatal("expander failed: %s", python.readAllStandardError().constData());
    QStringList out;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
        if (line.count('\t') == 2)
            out << QString::fromUtf8(line);
    return out;
}

// The days each event of `file` starts on by the expander: UID and day.
std::set<std::pair<QString, QDate>> expandedDays(const QString& file, const QDate& first, int days)
{
    std::set<std::pair<QString, QDate>> out;
    for (const QString& line : expandedStarts(file, first, days)) {
        const QStringList parts = line.split('\t');
        out.insert({parts[0], QDate::fromString(parts[1], Qt::ISODate)});
    }
    return out;
}

// The UID each task of the archive was imported with, by task key.
std::map<qint64, QString> importedUids(store::Database& db)
{
    std::map<qint64, QString> out;
    store::Query q(db);
    q.setSql({"SELECT uid, codimp FROM CRics80"});
    q.open();
    for (; !q.eof(); q.next())
        out[q.fieldByName("codimp").asInteger()] = q.fieldByName("uid").asString();
    return out;
}

QString timeOf(const QString& stored)
{
    const std::optional<QTime> t = storedTime(stored);
    return t ? t->toString("HH:mm") : QString();
}

// A task by what decides its days: kind, first day, expiry and times
// ("W 2026-01-05..2026-01-12 09:00-10:00"; a whole day has no times).
QString described(const TaskColumns& t)
{
    QString out = t.flag + " " + t.datefull->toString(Qt::ISODate);
    if (t.flagscad == "Y")
        out += ".." + t.scadenza->toString(Qt::ISODate);
    if (!timeOf(t.orario).isEmpty() || !timeOf(t.orario2).isEmpty())
        out += " " + timeOf(t.orario) + "-" + timeOf(t.orario2);
    return out;
}

// The unfolded lines of the event of `uid` in an iCalendar text; the lines
// of its alarms indented by two blanks.
QStringList eventLines(const QByteArray& text, const QString& uid)
{
    const QString unfolded = QString::fromUtf8(text).replace("\r\n ", "");
    QStringList event;
    int depth = 0;
    for (const QString& line : unfolded.split("\r\n")) {
        if (line == "BEGIN:VEVENT") {
            event.clear();
            depth = 1;
            continue;
        }
        if (line == "END:VEVENT") {
            if (event.contains("UID:" + uid))
                return event;
            depth = 0;
            continue;
        }
        if (depth == 0)
            continue;
        if (line.startsWith("END:"))
            --depth;
        event << QString(2 * (depth - 1), ' ') + line;
        if (line.startsWith("BEGIN:"))
            ++depth;
    }
    return {};
}

QStringList named(const QStringList& lines, const QString& name)
{
    QStringList out;
    for (const QString& line : lines)
        if (line.startsWith(name + ':') || line.startsWith(name + ';'))
            out << line;
    return out;
}

const QString Meeting = "040000008200E00074C5B7101A82E00800000000B0A1C2D3E4F5A6010000000000000000100"
                        "00000AABBCCDDEEFF00112233445566778899";
const QString Training = "040000008200E00074C5B7101A82E00800000000C1B2A3@outlook";

int taskCount(store::Database& db)
{
    store::Query q(db);
    q.setSql({"SELECT COUNT(*) AS n FROM CRarc66"});
    q.open();
    return int(q.fieldByName("n").asInteger());
}

// Texts that iCalendar must escape or fold, and that must come back whole.
const QStringList Texts = {
    "Plain",
    "Quote \"this\", semicolon; comma, and backslash \\ too",
    "Line one\nline two\n\nline four",
    "Windows lines\r\nsecond",
    QString::fromUtf8("Caffè, naïve façade — 日本語の予定 🎂 long enough to be folded in the middle "
                      "of a character: ééééééééééééééééééééééé"),
    "",
};

const char* const ForeignCalendar = R"(BEGIN:VCALENDAR
PRODID:-//Example Corp.//Hand Written//EN
VERSION:2.0
BEGIN:VTIMEZONE
TZID:America/New_York
BEGIN:STANDARD
DTSTART:19671029T020000
RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
TZNAME:EST
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:19870405T020000
RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
TZNAME:EDT
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
UID:19970901T130000Z-123401@example.com
DTSTAMP:19970901T130000Z
DTSTART:19970714T170000Z
DTEND:19970715T035959Z
SUMMARY:Bastille Day Party
DESCRIPTION:Project XYZ Review Meeting will include the following agenda
  items: (a) Market Overview\, (b) Finances\, (c) Project Man
 agement
END:VEVENT
BEGIN:VEVENT
UID:weekly-ny@example.com
DTSTAMP:19970901T130000Z
DTSTART;TZID=America/New_York:19970902T090000
DTEND;TZID=America/New_York:19970902T100000
RRULE:FREQ=WEEKLY;BYDAY=TU;UNTIL=19971007T000000Z
SUMMARY:Weekly in New York
URL:http://example.com/pub/calendars/jsmith/mytime.ics
END:VEVENT
BEGIN:VEVENT
UID:birthday@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19700329
RRULE:FREQ=YEARLY
SUMMARY:Birthday of John
END:VEVENT
BEGIN:VEVENT
UID:monthly@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19970131
RRULE:FREQ=MONTHLY;INTERVAL=2
SUMMARY:Every other month on the 31st
END:VEVENT
BEGIN:VEVENT
UID:conference@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19980106
DTEND;VALUE=DATE:19980109
SUMMARY:Three days of conference
ATTACH:file:///home/john/agenda.pdf
END:VEVENT
BEGIN:VEVENT
UID:count@example.com
DTSTAMP:19970901T130000Z
DTSTART:19970902T090000
RRULE:FREQ=DAILY;COUNT=10
SUMMARY:Ten days
END:VEVENT
BEGIN:VEVENT
UID:last-day@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19970930
RRULE:FREQ=MONTHLY;BYMONTHDAY=-1
SUMMARY:Last day of the month
END:VEVENT
BEGIN:VEVENT
UID:two-days@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19970902
RRULE:FREQ=WEEKLY;BYDAY=TU,TH
SUMMARY:Tuesdays and Thursdays
END:VEVENT
BEGIN:VEVENT
UID:biweekly@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19970902
RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU
SUMMARY:Every other Tuesday from the start
END:VEVENT
BEGIN:VEVENT
UID:setpos@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19970929
RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1
SUMMARY:Last work day
END:VEVENT
BEGIN:VEVENT
UID:exdate@example.com
DTSTAMP:19970901T130000Z
DTSTART;VALUE=DATE:19970902
RRULE:FREQ=WEEKLY
EXDATE;VALUE=DATE:19970909
SUMMARY:Weekly with a gap
END:VEVENT
BEGIN:VTODO
UID:todo@example.com
DTSTAMP:19970901T130000Z
SUMMARY:Submit income taxes
END:VTODO
END:VCALENDAR
)";

} // namespace

class TestIcalImport final : public QObject
{
    Q_OBJECT
private slots:
    void exportReadsBackAsTheSameTasks()
    {
        QRandomGenerator random(19);
        const auto below = [&random](int n) { return int(random.bounded(n)); };
        ArchiveFixture a;
        const QString kinds[] = {"O", "W", "M", "Y"};
        for (int i = 0; i < 600; ++i) {
            const QString kind = kinds[i % 4];
            TaskDraft d = draftOn(QDate(2026, 1, 1).addDays(below(1200) - 600), Texts[i % Texts.size()]);
            if (d.description.isEmpty())
                d.description = "task";
            d.note = Texts[(i / 4) % Texts.size()];
            d.searchKey = i % 3 ? QString() : Texts[i % Texts.size()].left(50);
            const QStringList attachments = {"", "http://example.com/a?b=1,2;c",
                                             "mailto:anna@example.com", "docs/notes today.txt",
                                             "/home/anna/Bilder/été.jpg"};
            d.attachment = attachments[below(attachments.size())];
            d.from = below(3) ? QString::asprintf("%02d:%02d", below(24), below(60)) : "  :  ";
            d.to = below(2) ? QString::asprintf("%02d:%02d", below(24), below(60)) : "  :  ";
            d.remindInAdvance = below(2);
            d.suspended = below(5) == 0;
            d.expires = below(3) == 0;
            d.expiry = d.date.addDays(below(700) - 50);
            d.everyOther = below(2);
            d.countYears = below(2);
            d.oneShotOption = OneShotOption(below(3));
            if (kind == "M" && below(4) == 0)
                d.dayOfMonth = QString::number(29 + below(3));
            const qint64 key = a.add(kind, d, QDate(2026, 1, 1));
            if (below(4) == 0)
                a.writer().setDone(key, {d.date.addDays(below(30)), "Y"});
        }
        // Every other year near the turn of the year, where the file carries
        // exception dates.
        for (const QDate& date : {QDate(2027, 1, 1), QDate(2026, 1, 2), QDate(2021, 1, 3),
                                  QDate(2026, 12, 29), QDate(2027, 12, 31), QDate(2028, 2, 29)}) {
            TaskDraft d = draftOn(date, "Every other year");
            d.everyOther = true;
            d.countYears = date.day() % 2;
            a.add("Y", d);
        }
        IcsExportOptions options;
        options.includeSuspended = true;
        const std::vector<TaskColumns> before = readTaskColumns(a.db);
        const IcsExport file = exportTasks(before, a.locale, options);

        ArchiveFixture b;
        const IcsImportReport report = importIcs(b.db, file.text, b.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.skipped.size(), 0);
        QCOMPARE(report.added, file.events);
        const std::vector<TaskColumns> after = readTaskColumns(b.db);

        size_t j = 0;
        for (const TaskColumns& t : before) {
            const Recurrence r = recurrenceOf(t, a.locale);
            if (!firstDayFrom(r, r.beforeFrom ? QDate(1900, 1, 1) : r.from))
                continue; // falls on no day: not exported
            QVERIFY(j < after.size());
            const TaskColumns& u = after[j++];
            const QByteArray where = QByteArray::number(t.codimp) + " " + t.flag.toUtf8();
            // iCalendar text knows one line break: a CR LF pair comes back as LF.
            const auto lines = [](QString s) { return s.replace("\r\n", "\n"); };
            QCOMPARE(u.flag, t.flag);
            QCOMPARE(u.id, lines(t.id));
            QCOMPARE(u.note, lines(t.note));
            QCOMPARE(u.ricerca, lines(t.ricerca));
            QCOMPARE(u.allegato, t.allegato);
            QCOMPARE(u.anticipa, t.anticipa);
            QCOMPARE(u.sospeso, t.sospeso);
            QCOMPARE(u.datefull, t.datefull);
            QCOMPARE(storedTime(u.orario), storedTime(t.orario));
            QCOMPARE(storedTime(u.orario2), storedTime(t.orario2));
            QCOMPARE(u.flagfatto == "Y", t.flagfatto == "Y");
            if (t.flagfatto == "Y")
                QCOMPARE(u.fatto, t.fatto);
            QCOMPARE(u.dayofweek == "X", t.dayofweek == "X");
            const Recurrence s = recurrenceOf(u, b.locale);
            for (QDate day(2022, 1, 1); day.year() < 2031; day = day.addDays(1))
                QVERIFY2(fallsOn(r, day) == fallsOn(s, day),
                         QByteArray(where + " on " + day.toString(Qt::ISODate).toUtf8()).constData());
        }
        QCOMPARE(j, after.size());
    }

    void importingAgainAddsNothing()
    {
        ArchiveFixture a;
        a.add("W", draftOn(QDate(2026, 3, 2), "Weekly"));
        a.add("Y", draftOn(QDate(1980, 5, 17), "Birthday"));
        const QByteArray file = exportTasks(readTaskColumns(a.db), a.locale).text;

        // Into the archive it came from: the tasks are there already.
        IcsImportReport home = importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(home.added, 0);
        QCOMPARE(home.alreadyPresent, 2);

        // Into another one: once.
        ArchiveFixture b;
        QCOMPARE(importIcs(b.db, file, b.locale, QDate(2026, 1, 1), Rome).added, 2);
        const IcsImportReport again = importIcs(b.db, file, b.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.alreadyPresent, 2);
        QCOMPARE(taskCount(b.db), 2);
        // A foreign event too.
        QCOMPARE(importIcs(b.db, ForeignCalendar, b.locale, QDate(2026, 1, 1), Rome).added, 10);
        QCOMPARE(importIcs(b.db, ForeignCalendar, b.locale, QDate(2026, 1, 1), Rome).added, 0);
        QCOMPARE(taskCount(b.db), 12);
    }

    // Files written by hand after the standard's own examples.
    void foreignEventsGiveTheirValues_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("codes");  // dayofweek|dayofmonth|data
        QTest::addColumn<QString>("expiry"); // flagscad scadenza
        // 17:00 UTC is 19:00 in Rome in summer; the end is the next morning.
        QTest::newRow("UTC times") << "Bastille Day Party" << "O" << QDate(1997, 7, 14) << "19:00"
                                   << "05:59" << "||" << "N";
        // 9:00 in New York is 15:00 in Rome; UNTIL, midnight UTC, is 2:00 on
        // 7 October in Rome, before that day's 15:00: 6 October is the last
        // day (30 September the last Tuesday).
        QTest::newRow("time zone") << "Weekly in New York" << "W" << QDate(1997, 9, 2) << "15:00"
                                   << "16:00" << "Tuesday||" << "Y 1997-10-06";
        QTest::newRow("yearly whole day") << "Birthday of John" << "Y" << QDate(1970, 3, 29)
                                          << "  :  " << "  :  " << "|SI|03/29" << "N";
        QTest::newRow("every other month") << "Every other month on the 31st" << "M"
                                           << QDate(1997, 1, 31) << "  :  " << "  :  "
                                           << "DI|31|" << "N";
        // Ten days from 2 September: a period up to the tenth.
        QTest::newRow("repetition count") << "Ten days" << "O" << QDate(1997, 9, 2) << "09:00"
                                          << "  :  " << "||" << "Y 1997-09-11";
        QTest::newRow("days in a row") << "Three days of conference" << "O" << QDate(1998, 1, 6)
                                       << "  :  " << "  :  " << "||" << "Y 1998-01-08";
    }
    void foreignEventsGiveTheirValues()
    {
        QFETCH(QString, summary);
        QFETCH(QString, flag);
        QFETCH(QDate, date);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, codes);
        QFETCH(QString, expiry);
        ArchiveFixture a;
        const IcsReading r = readIcs(ForeignCalendar, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(r.error, QString());
        const auto it = std::find_if(r.tasks.begin(), r.tasks.end(),
                                     [&](const IcsImportedTask& t) { return t.task.id == summary; });
        QVERIFY(it != r.tasks.end());
        const TaskColumns& t = it->task;
        QCOMPARE(t.flag, flag);
        QCOMPARE(t.datefull, date);
        QCOMPARE(t.orario, from);
        QCOMPARE(t.orario2, to);
        QCOMPARE(QStringList({t.dayofweek.value_or(""), t.dayofmonth.value_or(""),
                              t.data.value_or("")})
                     .join('|'),
                 codes);
        QCOMPARE(t.flagscad == "Y" ? "Y " + t.scadenza->toString(Qt::ISODate) : QString("N"),
                 expiry);
        if (summary == "Bastille Day Party")
            QCOMPARE(t.note, "Project XYZ Review Meeting will include the following agenda items: "
                             "(a) Market Overview, (b) Finances, (c) Project Management");
        if (summary == "Weekly in New York")
            QCOMPARE(t.allegato, "http://example.com/pub/calendars/jsmith/mytime.ics");
        if (summary == "Three days of conference")
            QCOMPARE(t.allegato, "/home/john/agenda.pdf");
    }

    void eventsNoTaskHoldsAreNamed()
    {
        ArchiveFixture a;
        const IcsReading r = readIcs(ForeignCalendar, a.locale, QDate(2026, 1, 1), Rome);
        QStringList named;
        for (const IcsSkipped& s : r.skipped)
            named << s.summary + ": " + s.reason;
        QCOMPARE(named, (QStringList{
                            "Last day of the month: counts days from the end of the month",
                            "Every other Tuesday from the start: repeats every other week counted "
                            "from its first week (here every other week follows the week number)",
                            "Last work day: picks days by their place in a set (BYSETPOS)"}));
        // The to-do beside them is an entry of the To Do list.
        QCOMPARE(r.toDos.size(), size_t(1));
        QCOMPARE(r.toDos.front().entry.id, "Submit income taxes");
        // A report for a message box lists a few and counts the rest.
        IcsImportReport report;
        report.skipped = r.skipped;
        QVERIFY(report.text(2).endsWith("\"Last day of the month\" counts days from the end of "
                                        "the month\n  \"Every other Tuesday from the start\" "
                                        "repeats every other week counted from its first week "
                                        "(here every other week follows the week number)\n  ... "
                                        "and 1 more"));
    }

    // A bad line costs that line: a web calendar's export with empty and
    // unknown lines, a parameter value no reader knows, a stray line, an
    // unreadable start and a second calendar in the same stream.
    void badLinesCostOnlyThemselves()
    {
        ArchiveFixture a;
        const IcsImportReport report = importIcs(a.db, fixture("google-damaged.ics"), a.locale,
                                                 QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.added, 3);
        QCOMPARE(skippedEvents(report.skipped),
                 QStringList{"Broken start: has a DTSTART line that cannot be read"});
        QCOMPARE(droppedLines(report.dropped),
                 (QStringList{
                     "the calendar: Parse error in property name: SUBCALENDAR-NAME",
                     "event \"Swimming\": No value for DESCRIPTION property",
                     "event \"Swimming\": No value for LOCATION property",
                     "event \"School play\": Invalid VALUE type for property ATTACH: VALUE=UID",
                     "event \"School play\": No value for CATEGORIES property",
                     "event \"School play\": No value for CLASS property",
                     "event \"School play\": Got a data line, but could not find a property name "
                     "or component begin tag: this line is no property",
                     "event \"Broken start\": Can't parse as DATE-TIME value in DTSTART property "
                     "(2026061)",
                     "event \"Review\": No value for LOCATION property"}));
        QVERIFY2(report.text(2).endsWith(
                     "Not imported: 1\n  \"Broken start\" has a DTSTART line that cannot be read\n"
                     "Lines dropped: 9\n  in the calendar: Parse error in property name: "
                     "SUBCALENDAR-NAME\n  in event \"Swimming\": No value for DESCRIPTION "
                     "property\n  ... and 7 more"),
                 qPrintable(report.text(2)));

        const std::vector<TaskColumns> tasks = readTaskColumns(a.db);
        const TaskColumns* swimming = taskNamed(tasks, "Swimming");
        QVERIFY(swimming);
        QCOMPARE(swimming->flag, "W");
        QCOMPARE(swimming->datefull, QDate(2026, 5, 4));
        QCOMPARE(storedTime(swimming->orario), QTime(9, 0));
        QCOMPARE(storedTime(swimming->orario2), QTime(10, 0));
        const TaskColumns* play = taskNamed(tasks, "School play");
        QVERIFY(play);
        QCOMPARE(play->datefull, QDate(2026, 6, 12));
        QCOMPARE(play->allegato, QString()); // its dropped line named no address
        // The second calendar's event, at 07:00 UTC: 09:00 in Rome.
        const TaskColumns* review = taskNamed(tasks, "Review");
        QVERIFY(review);
        QCOMPARE(review->datefull, QDate(2026, 6, 15));
        QCOMPARE(storedTime(review->orario), QTime(9, 0));
    }

    // What else the parser cannot take: an unknown property in an event, a
    // repeat rule it cannot read (the event must not become a single day), a
    // time zone with a line it cannot read (its times are not trusted), an
    // event without the calendar around it.
    void damagedLinesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("added");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QStringList>("dropped");
        QByteArray unknown(ForeignCalendar);
        unknown.replace("SUMMARY:Ten days", "SUMMARY:Ten days\nFOO-BAR:what is this");
        QTest::newRow("unknown property")
            << unknown << 10
            << skippedEvents(readIcs(ForeignCalendar, QLocale::c(), {}, Rome).skipped)
            << QStringList{"event \"Ten days\": Parse error in property name: FOO-BAR"};
        const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
        const QByteArray event = "BEGIN:VEVENT\r\nUID:r@x\r\nDTSTAMP:20260101T000000Z\r\n"
                                 "DTSTART;VALUE=DATE:20260105\r\nSUMMARY:Gym\r\n";
        QTest::newRow("repeat rule unreadable")
            << head + event + "RRULE:FREQ=WEEKLY;BYDAY=XX\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
            << 0 << QStringList{"Gym: has a RRULE line that cannot be read"}
            << QStringList{"event \"Gym\": Can't parse as RECUR value in RRULE property "
                           "(FREQ=WEEKLY;BYDAY=XX)"};
        QTest::newRow("time zone with a bad line")
            << head
                   + "BEGIN:VTIMEZONE\r\nTZID:Home\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                     "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0100\r\nTZNAME:\r\nEND:STANDARD\r\n"
                     "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:z@x\r\nDTSTAMP:20260101T000000Z\r\n"
                     "DTSTART;TZID=Home:20260105T100000\r\nSUMMARY:Call\r\nEND:VEVENT\r\n"
                     "END:VCALENDAR\r\n"
            << 0 << QStringList{"Call: names a time zone that is not known (Home)"}
            << QStringList{"time zone \"Home\": No value for TZNAME property",
                           "time zone \"Home\": left out whole: a line of it cannot be read"};
        QTest::newRow("bare event")
            << event + "END:VEVENT\r\n" << 1 << QStringList()
            << QStringList{"the file: its events stand without BEGIN:VCALENDAR: read as one "
                           "calendar"};
    }
    void damagedLinesAreNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, added);
        QFETCH(QStringList, skipped);
        QFETCH(QStringList, dropped);
        ArchiveFixture a;
        const IcsImportReport report = importIcs(a.db, bytes, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.added, added);
        QCOMPARE(skippedEvents(report.skipped), skipped);
        QCOMPARE(droppedLines(report.dropped), dropped);
        QCOMPARE(taskCount(a.db), added);
    }

    // A time zone is the file's own first, then an IANA name at the end of
    // a vendor's name, then a Windows name; times come out on Rome's clock.
    void timeZonesAreResolved_data()
    {
        QTest::addColumn<QByteArray>("zones");
        QTest::addColumn<QByteArray>("tzid");
        QTest::addColumn<QString>("from"); // as the task shows it, or the reason
        // Defined by the file itself, against the name's usual meaning.
        QTest::newRow("the file's own")
            << QByteArray("BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\n"
                          "DTSTART:19700101T000000\r\nTZOFFSETFROM:+0500\r\nTZOFFSETTO:+0500\r\n"
                          "END:STANDARD\r\nEND:VTIMEZONE\r\n")
            << QByteArray("Europe/Berlin") << "11:00";
        QTest::newRow("IANA name") << QByteArray() << QByteArray("America/New_York") << "21:00";
        QTest::newRow("Mozilla's prefix")
            << QByteArray() << QByteArray("/mozilla.org/20050126_1/America/New_York") << "21:00";
        QTest::newRow("libical's prefix")
            << QByteArray() << QByteArray("/freeassociation.sourceforge.net/Tzfile/Asia/Tokyo")
            << "07:00";
        QTest::newRow("Windows name")
            << QByteArray() << QByteArray("\"Pacific Standard Time\"") << "00:00";
        QTest::newRow("Windows name, Outlook's VTIMEZONE missing")
            << QByteArray() << QByteArray("W. Europe Standard Time") << "15:00";
        QTest::newRow("unknown") << QByteArray() << QByteArray("LOLOLOL")
                                 << "names a time zone that is not known (LOLOLOL)";
    }
    void timeZonesAreResolved()
    {
        QFETCH(QByteArray, zones);
        QFETCH(QByteArray, tzid);
        QFETCH(QString, from);
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" + zones
                                + "BEGIN:VEVENT\r\nUID:z@x\r\nDTSTAMP:20260101T000000Z\r\n"
                                  "DTSTART;TZID=" + tzid + ":20260115T150000\r\n"
                                  "SUMMARY:Call\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        ArchiveFixture a;
        const IcsReading r = readIcs(file, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(r.error, QString());
        if (r.tasks.empty()) {
            QCOMPARE(skippedEvents(r.skipped), QStringList{"Call: " + from});
            return;
        }
        QCOMPARE(r.tasks.size(), size_t(1));
        QCOMPARE(storedTime(r.tasks.front().task.orario),
                 QTime::fromString(from, "HH:mm"));
    }

    // Repetition counts and lengths as a calendar program writes them: the
    // days the tasks fall on are the days an independent expander gives,
    // and a length gives the end time or the days of a period.
    void countsAndLengthsGiveTheFilesDays()
    {
        const QString file = ICS_FIXTURES "/thunderbird-repeats.ics";
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ArchiveFixture a;
        const QByteArray bytes = f.readAll();
        const IcsImportReport report = importIcs(a.db, bytes, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        // Every other week from 2 December 2026: week 53 of 2026 and week 1
        // of 2027 follow each other, and the week number's parity turns.
        QCOMPARE(skippedEvents(report.skipped),
                 QStringList{"Recycling: repeats every other week counted from its first week "
                             "(here every other week follows the week number), and a year of 53 "
                             "weeks turns it"});
        QCOMPARE(report.added, 31);

        const std::map<qint64, QString> uidOf = importedUids(a.db);
        const QDate first(2026, 1, 1);
        const int days = 1100;
        std::set<std::pair<QString, QDate>> shown;
        for (const TaskColumns& t : readTaskColumns(a.db)) {
            const Recurrence r = recurrenceOf(t, a.locale);
            for (QDate d = first; d < first.addDays(days); d = d.addDays(1))
                if (fallsOn(r, d))
                    shown.insert({uidOf.at(t.codimp), d});
        }
        // The expander gives the day a period begins on; the program shows
        // each of its days.
        std::set<std::pair<QString, QDate>> expected = expandedDays(file, first, days);
        expected.insert({"duration-days@thunderbird", QDate(2026, 6, 11)});
        expected.insert({"duration-days@thunderbird", QDate(2026, 6, 12)});
        std::erase_if(expected, [](const auto& e) { return e.first == "fortnight-turn@thunderbird"; });
        QCOMPARE(shown, expected);

        const std::vector<TaskColumns> tasks = readTaskColumns(a.db);
        QCOMPARE(storedTime(taskNamed(tasks, "Workshop")->orario2), QTime(13, 0));
        QCOMPARE(storedTime(taskNamed(tasks, "Late call")->orario2), QTime(0, 30));
        QCOMPARE(taskNamed(tasks, "Trip")->scadenza, QDate(2026, 6, 12));
        // A rule on several weekdays: a weekly task per weekday, found together.
        QStringList choir;
        for (const TaskColumns& t : tasks)
            if (t.id == "Choir")
                choir << t.flag + " " + t.dayofweek.value_or("") + " " + t.ricerca;
        QCOMPARE(choir, (QStringList{"W Tuesday Choir", "W Thursday Choir"}));
        // The second Tuesday of four months: a single task on each of them.
        QStringList club;
        for (const TaskColumns& t : tasks)
            if (t.id == "Club evening")
                club << t.flag + " " + t.datefull->toString(Qt::ISODate) + " " + t.ricerca;
        QCOMPARE(club, (QStringList{"O 2026-02-10 Club evening", "O 2026-03-10 Club evening",
                                    "O 2026-04-14 Club evening", "O 2026-05-12 Club evening"}));

        // Again: nothing new, each task of a split rule counted as there.
        const IcsImportReport again = importIcs(a.db, bytes, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.alreadyPresent, 31);
    }

    // Repeated events as calendar programs write them, with single days
    // moved, cancelled, changed in their texts only or left out: the days
    // and start times the tasks show are those an independent expander
    // gives; a series the tasks cannot hold is listed whole and shows on no
    // day. Importing again adds nothing.
    void seriesShowTheFilesDays_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("added");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QStringList>("listed"); // UIDs of the events not imported
        // Days of a whole-day period after the day it starts on, which the
        // expander does not give: "UID yyyy-mm-dd".
        QTest::addColumn<QStringList>("spans");
        QTest::newRow("Thunderbird")
            << "thunderbird-repeats.ics" << QDate(2026, 1, 1) << 1100 << 31
            << QStringList{"Recycling: repeats every other week counted from its first week "
                           "(here every other week follows the week number), and a year of 53 "
                           "weeks turns it"}
            << QStringList{"fortnight-turn@thunderbird"}
            << QStringList{"duration-days@thunderbird 2026-06-11",
                           "duration-days@thunderbird 2026-06-12"};
        QTest::newRow("Google") << "google-changed-days.ics" << QDate(2026, 4, 1) << 800 << 14
                                << QStringList{"Team retro: names a weekday by its place in the "
                                               "month or year"}
                                << QStringList{"5q4w3e2r1t0y9u8i@google.com"} << QStringList();
        QTest::newRow("Outlook") << "outlook-changed-days.ics" << QDate(2026, 1, 1) << 120 << 6
                                 << QStringList() << QStringList() << QStringList();
    }
    void seriesShowTheFilesDays()
    {
        QFETCH(QString, file);
        QFETCH(QDate, first);
        QFETCH(int, days);
        QFETCH(int, added);
        QFETCH(QStringList, skipped);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, spans);
        const QString path = ICS_FIXTURES "/" + file;
        ArchiveFixture a;
        const QByteArray bytes = fixture(file.toLatin1().constData());
        const IcsImportReport report = importIcs(a.db, bytes, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QCOMPARE(skippedEvents(report.skipped), skipped);
        QCOMPARE(report.added, added);

        const std::map<qint64, QString> uidOf = importedUids(a.db);
        QStringList shown;
        for (const TaskColumns& t : readTaskColumns(a.db)) {
            const Recurrence r = recurrenceOf(t, a.locale);
            for (QDate d = first; d < first.addDays(days); d = d.addDays(1))
                if (fallsOn(r, d))
                    shown << uidOf.at(t.codimp) + "\t" + d.toString(Qt::ISODate) + "\t"
                                 + timeOf(t.orario);
        }
        QStringList expected;
        for (const QString& line : expandedStarts(path, first, days))
            if (!listed.contains(line.section('\t', 0, 0)))
                expected << line;
        for (const QString& span : spans)
            expected << span.section(' ', 0, 0) + "\t" + span.section(' ', 1, 1) + "\t";
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);

        const IcsImportReport again = importIcs(a.db, bytes, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.alreadyPresent, added);
    }

    // What the tasks of a series with changed days are: a moved day keeps
    // its own start and end, a day whose texts alone changed shows the
    // series' texts and says so, and the tasks of one series are found
    // together by their search text.
    void changedDaysGiveTheirTasks()
    {
        ArchiveFixture a;
        const IcsImportReport report = importIcs(a.db, fixture("google-changed-days.ics"),
                                                 a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QStringList notes;
        for (const QString& line : droppedLines(report.dropped))
            if (!line.endsWith("No value for DESCRIPTION property")
                && !line.endsWith("No value for LOCATION property"))
                notes << line;
        QCOMPARE(notes, QStringList{"event \"Standup\": the changed texts of 2026-05-19 are not "
                                    "kept: that day shows the series' texts"});
        std::map<QString, QStringList> series;
        for (const TaskColumns& t : readTaskColumns(a.db)) {
            QCOMPARE(t.ricerca, t.id);
            series[t.id] << described(t);
        }
        QCOMPARE(series["Standup"],
                 (QStringList{"O 2026-05-04..2026-05-07 09:00-09:15",
                              "O 2026-05-09..2026-05-10 09:00-09:15", "O 2026-05-12 09:00-09:15",
                              "O 2026-05-13 12:00-12:15", "O 2026-05-14 09:00-09:15",
                              "O 2026-05-16..2026-05-22 09:00-09:15"}));
        QCOMPARE(series["Swimming lessons"],
                 (QStringList{"W 2026-05-04..2026-05-11 18:00-19:00", "O 2026-05-20 18:30-19:30",
                              "W 2026-06-01 18:00-19:00"}));
        QCOMPARE(series["Garden waste"],
                 (QStringList{"W 2026-05-07..2026-05-28", "W 2026-06-11..2026-06-25"}));
        QCOMPARE(series["Rent"], (QStringList{"O 2026-05-01", "O 2026-06-02", "M 2026-07-01"}));
        QCOMPARE(series.count("Team retro"), size_t(0));
    }

    // Changed, extra and left-out days the tasks hold exactly, and those
    // they cannot: then the whole series is listed and nothing of it comes
    // in. The series is "Gym", at 9:00 in Rome unless the row says.
    // Every other year from another calendar counts years from its first;
    // here the week-numbering year decides, which differs for dates close to
    // New Year: such a rule comes in only while both give the same years.
    void everyOtherYearKeepsItsYears_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("mid-year, no end")
            << QByteArray("DTSTART;VALUE=DATE:20200312\r\nRRULE:FREQ=YEARLY;INTERVAL=2\r\n")
            << QStringList{"Y 2020-03-12"} << QStringList();
        QTest::newRow("29 February")
            << QByteArray("DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY;INTERVAL=2\r\n")
            << QStringList{"Y 2024-02-29"} << QStringList();
        // 30 December 2024 is in the first week of 2025.
        QTest::newRow("30 December, ending before the turn")
            << QByteArray("DTSTART;VALUE=DATE:20201230\r\n"
                          "RRULE:FREQ=YEARLY;INTERVAL=2;UNTIL=20230101\r\n")
            << QStringList{"Y 2020-12-30..2023-01-01"} << QStringList();
        QTest::newRow("30 December, no end")
            << QByteArray("DTSTART;VALUE=DATE:20201230\r\nRRULE:FREQ=YEARLY;INTERVAL=2\r\n")
            << QStringList()
            << QStringList{"Party: repeats every other year counted from its first year (here "
                           "every other year follows the week-numbering year, which turns it in "
                           "2024)"};
    }
    void everyOtherYearKeepsItsYears()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, tasks);
        QFETCH(QStringList, skipped);
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\n"
                                "UID:party@x\r\nDTSTAMP:20200101T000000Z\r\nSUMMARY:Party\r\n"
                                + lines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
        ArchiveFixture a;
        const IcsImportReport report = importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QCOMPARE(skippedEvents(report.skipped), skipped);
        QStringList got;
        for (const TaskColumns& t : readTaskColumns(a.db))
            got << described(t);
        QCOMPARE(got, tasks);
    }

    void changedDaysAreHonouredOrListed_data()
    {
        QTest::addColumn<QByteArray>("events");
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QStringList>("dropped");
        const auto event = [](const QByteArray& lines) -> QByteArray {
            return "BEGIN:VEVENT\r\nUID:gym@x\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Gym\r\n"
                   + lines + "END:VEVENT\r\n";
        };
        const QByteArray daily = event("DTSTART;TZID=Europe/Rome:20260105T090000\r\n"
                                       "DTEND;TZID=Europe/Rome:20260105T100000\r\n"
                                       "RRULE:FREQ=DAILY;COUNT=5\r\n");
        const QByteArray moved = event("RECURRENCE-ID;TZID=Europe/Rome:20260107T090000\r\n"
                                       "DTSTART;TZID=Europe/Rome:20260107T120000\r\n"
                                       "DTEND;TZID=Europe/Rome:20260107T130000\r\n");
        const QStringList movedTasks = {"O 2026-01-05..2026-01-06 09:00-10:00",
                                        "O 2026-01-07 12:00-13:00",
                                        "O 2026-01-08..2026-01-09 09:00-10:00"};
        QTest::newRow("moved to another time of its day")
            << daily + moved << movedTasks << QStringList() << QStringList();
        QTest::newRow("the series and its change in two calendars of one stream")
            << daily + "END:VCALENDAR\r\nBEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:y\r\n" + moved
            << movedTasks << QStringList() << QStringList();
        QTest::newRow("texts changed on one day")
            << daily
                   + event("RECURRENCE-ID;TZID=Europe/Rome:20260106T090000\r\n"
                           "DTSTART;TZID=Europe/Rome:20260106T090000\r\n"
                           "DTEND;TZID=Europe/Rome:20260106T100000\r\n"
                           "DESCRIPTION:With Anna\r\n")
            << QStringList{"O 2026-01-05..2026-01-09 09:00-10:00"} << QStringList()
            << QStringList{"event \"Gym\": the changed texts of 2026-01-06 are not kept: that day "
                           "shows the series' texts"};
        QTest::newRow("a change that cannot be read")
            << daily
                   + event("RECURRENCE-ID;TZID=Europe/Rome:20260107T090000\r\n"
                           "DTSTART;TZID=Europe/Rome:2026010\r\n")
            << QStringList()
            << QStringList{"Gym: has a changed day with a DTSTART line that cannot be read"}
            << QStringList{"event \"Gym\": Can't parse as DATE-TIME value in DTSTART property "
                           "(2026010)"};
        QTest::newRow("changed at a time its rule does not give")
            << daily
                   + event("RECURRENCE-ID;TZID=Europe/Rome:20260107T100000\r\n"
                           "DTSTART;TZID=Europe/Rome:20260107T120000\r\n")
            << QStringList()
            << QStringList{"Gym: changes a day at a time its rule does not give (RECURRENCE-ID)"}
            << QStringList();
        QTest::newRow("a date left out of a series of times")
            << event("DTSTART;TZID=Europe/Rome:20260105T090000\r\n"
                     "RRULE:FREQ=DAILY;COUNT=5\r\nEXDATE;VALUE=DATE:20260107\r\n")
            << QStringList()
            << QStringList{"Gym: leaves out a day at a time its rule does not give (EXDATE)"}
            << QStringList();
        QTest::newRow("changed from that day on")
            << daily
                   + event("RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Rome:20260107T090000\r\n"
                           "DTSTART;TZID=Europe/Rome:20260107T120000\r\n")
            << QStringList()
            << QStringList{"Gym: changes a day and every day after it (RANGE=THISANDFUTURE)"}
            << QStringList();
        QTest::newRow("one day changed twice")
            << daily + moved + moved << QStringList()
            << QStringList{"Gym: changes one day twice"} << QStringList();
        QTest::newRow("a changed day without its series")
            << event("RECURRENCE-ID;TZID=Europe/Rome:20260107T090000\r\n"
                     "RRULE:FREQ=DAILY;COUNT=5\r\n"
                     "DTSTART;TZID=Europe/Rome:20260107T120000\r\n"
                     "DTEND;TZID=Europe/Rome:20260107T130000\r\n")
            << QStringList{"O 2026-01-07 12:00-13:00"} << QStringList() << QStringList();
        QTest::newRow("a cancelled day without its series")
            << event("RECURRENCE-ID;TZID=Europe/Rome:20260107T090000\r\nSTATUS:CANCELLED\r\n"
                     "DTSTART;TZID=Europe/Rome:20260107T090000\r\n")
            << QStringList() << QStringList{"Gym: is cancelled"} << QStringList();
        QTest::newRow("extra days")
            << event("DTSTART;VALUE=DATE:20150812\r\nDTEND;VALUE=DATE:20150813\r\n"
                     "RDATE;VALUE=DATE:20150812,20150813,20150815\r\n")
            << QStringList{"O 2015-08-12", "O 2015-08-13", "O 2015-08-15"} << QStringList()
            << QStringList();
        QTest::newRow("an extra day also left out")
            << event("DTSTART;TZID=Europe/Rome:20260105T090000\r\n"
                     "RRULE:FREQ=WEEKLY;COUNT=3\r\n"
                     "RDATE;TZID=Europe/Rome:20260107T090000\r\n"
                     "RDATE:20260108T080000Z\r\n"
                     "EXDATE:20260107T080000Z\r\n")
            << QStringList{"W 2026-01-05..2026-01-19 09:00-", "O 2026-01-08 09:00-"}
            << QStringList() << QStringList();
        QTest::newRow("a day by its place, without end, left out")
            << event("DTSTART;TZID=Europe/Rome:20260113T090000\r\n"
                     "RRULE:FREQ=MONTHLY;BYDAY=2TU\r\n"
                     "EXDATE;TZID=Europe/Rome:20260210T090000\r\n")
            << QStringList()
            << QStringList{"Gym: names a weekday by its place in the month or year"}
            << QStringList();
        QByteArray gaps = "DTSTART;VALUE=DATE:20260105\r\nRRULE:FREQ=DAILY;COUNT=200\r\n";
        for (int i = 1; i < 140; i += 2)
            gaps += "EXDATE;VALUE=DATE:"
                    + QDate(2026, 1, 5).addDays(i).toString("yyyyMMdd").toLatin1() + "\r\n";
        QTest::newRow("more left-out days than a series is split for")
            << event(gaps) << QStringList()
            << QStringList{"Gym: has more changed or left-out days than it is split for (71 "
                           "parts, at most 60)"}
            << QStringList();
        // Split around its days, the weekdays of a short rule come once.
        QTest::newRow("three weekdays, two of them once")
            << event("DTSTART;TZID=Europe/Rome:20260105T090000\r\n"
                     "RRULE:FREQ=WEEKLY;COUNT=2;BYDAY=MO,WE,FR\r\n")
            << QStringList{"O 2026-01-05 09:00-", "O 2026-01-07 09:00-"} << QStringList()
            << QStringList();
        // A Windows zone name no definition comes with: 9:00 in New York is
        // 15:00 in Rome, and the UNTIL in UTC is 9:00 there on 27 January.
        QTest::newRow("a zone only the name tells")
            << event("DTSTART;TZID=\"Eastern Standard Time\":20260106T090000\r\n"
                     "DTEND;TZID=\"Eastern Standard Time\":20260106T100000\r\n"
                     "RRULE:FREQ=WEEKLY;UNTIL=20260127T140000Z\r\n"
                     "EXDATE;TZID=\"Eastern Standard Time\":20260113T090000\r\n")
            << QStringList{"O 2026-01-06 15:00-16:00", "W 2026-01-20..2026-01-27 15:00-16:00"}
            << QStringList() << QStringList();
        // An UNTIL without zone is read on the start's clock: 20:00 in New
        // York on Monday 19 January is 2:00 on Tuesday in Rome.
        QTest::newRow("an end without zone")
            << event("DTSTART;TZID=America/New_York:20260105T200000\r\n"
                     "DTEND;TZID=America/New_York:20260105T210000\r\n"
                     "RRULE:FREQ=WEEKLY;UNTIL=20260119T200000\r\n")
            << QStringList{"W 2026-01-06..2026-01-20 02:00-03:00"} << QStringList()
            << QStringList();
    }
    void changedDaysAreHonouredOrListed()
    {
        QFETCH(QByteArray, events);
        QFETCH(QStringList, tasks);
        QFETCH(QStringList, skipped);
        QFETCH(QStringList, dropped);
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" + events
                                + "END:VCALENDAR\r\n";
        ArchiveFixture a;
        const IcsImportReport report = importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QCOMPARE(skippedEvents(report.skipped), skipped);
        QCOMPARE(droppedLines(report.dropped), dropped);
        QStringList got;
        for (const TaskColumns& t : readTaskColumns(a.db))
            got << described(t);
        QCOMPARE(got, tasks);
        QCOMPARE(report.added, tasks.size());
    }

    // An Outlook meeting comes back from an export with what no task holds
    // (attendees, organizer, categories, location, Outlook's properties, an
    // attachment carried inline, the alarm) and with the texts the user
    // changed. Importing that export into the same archive changes nothing;
    // into another one it gives the same tasks.
    void foreignEventsGoBackWithWhatNoTaskHolds()
    {
        ArchiveFixture a;
        const IcsImportReport first =
            importIcs(a.db, fixture("outlook-meeting.ics"), a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(first.error, QString());
        QCOMPARE(first.added, 3); // the meeting, the training on Tuesdays and on Thursdays
        store::Query q(a.db);
        q.setSql({"UPDATE CRarc66 SET id = 'Budget review, moved', note = 'New agenda'",
                  "WHERE id = 'Budget review'"});
        q.execSql();

        const IcsExport out =
            exportTasks(readTaskColumns(a.db), a.locale, {}, readIcsOrigins(a.db));
        QCOMPARE(out.events, 3);
        const QStringList meeting = eventLines(out.text, Meeting);
        QVERIFY2(!meeting.isEmpty(), out.text.constData());
        // From the task as it stands.
        QCOMPARE(named(meeting, "SUMMARY"), QStringList{"SUMMARY:Budget review\\, moved"});
        QCOMPARE(named(meeting, "DESCRIPTION"), QStringList{"DESCRIPTION:New agenda"});
        QCOMPARE(named(meeting, "DTSTART"), QStringList{"DTSTART:20260609T100000"});
        QCOMPARE(named(meeting, "RRULE"), QStringList{"RRULE:FREQ=WEEKLY;UNTIL=20261229T235959;BYDAY=TU"});
        QCOMPARE(named(meeting, "UID").size(), 1);
        // Outlook's copy of the old description would show instead of the new.
        QCOMPARE(named(meeting, "X-ALT-DESC"), QStringList());
        // Kept as the file had them.
        for (const char* name : {"ATTENDEE", "ORGANIZER", "CATEGORIES", "LOCATION", "CLASS",
                                 "PRIORITY", "TRANSP", "X-MICROSOFT-CDO-BUSYSTATUS", "ATTACH"})
            QVERIFY2(!named(meeting, QString::fromLatin1(name)).isEmpty(), name);
        QCOMPARE(named(meeting, "ATTENDEE").size(), 2);
        // (The library writes a list of categories one a line.)
        QCOMPARE(named(meeting, "CATEGORIES"),
                 (QStringList{"CATEGORIES:Work", "CATEGORIES:Finance"}));
        QVERIFY(named(meeting, "ATTACH").front().endsWith(":MS4gTnVtYmVycwoyLiBQbGFucwo="));
        QCOMPARE(named(meeting, "  TRIGGER"), QStringList{"  TRIGGER:-PT15M"});

        // The training gave a task per weekday: the first goes back as the
        // event, with its alarm; the other as a task of this archive.
        const QStringList tuesdays = eventLines(out.text, Training);
        QCOMPARE(named(tuesdays, "RRULE"), QStringList{"RRULE:FREQ=WEEKLY;BYDAY=TU"});
        QCOMPARE(named(tuesdays, "  TRIGGER"), QStringList{"  TRIGGER:-PT30M"});
        QCOMPARE(named(tuesdays, "LOCATION"), QStringList{"LOCATION:Gym"});
        const std::vector<TaskColumns> tasks = readTaskColumns(a.db);
        const QStringList thursdays = eventLines(out.text, taskUid(tasks.back().codimp));
        QCOMPARE(named(thursdays, "RRULE"), QStringList{"RRULE:FREQ=WEEKLY;BYDAY=TH"});
        QCOMPARE(named(thursdays, "  TRIGGER"), QStringList());

        const QStringList before = testsupport::archiveDump(a.db);
        const IcsImportReport again = importIcs(a.db, out.text, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.alreadyPresent, 3);
        QCOMPARE(testsupport::archiveDump(a.db), before);

        ArchiveFixture b;
        QCOMPARE(importIcs(b.db, out.text, b.locale, QDate(2026, 1, 1), Rome).added, 3);
        // The Thursdays' event holds nothing a task does not: no text kept.
        store::Query texts(b.db);
        texts.setSql({"SELECT uid FROM CRics81 ORDER BY uid"});
        texts.open();
        QCOMPARE(texts.recordCount(), 2);
        const std::vector<TaskColumns> inB = readTaskColumns(b.db);
        QCOMPARE(inB.size(), tasks.size());
        for (size_t i = 0; i < tasks.size(); ++i) {
            TaskColumns t = inB[i];
            t.codimp = tasks[i].codimp;
            QCOMPARE(t.id, tasks[i].id);
            QCOMPARE(t.note, tasks[i].note);
            QCOMPARE(t.datefull, tasks[i].datefull);
            QCOMPARE(t.scadenza, tasks[i].scadenza);
            QCOMPARE(t.dayofweek, tasks[i].dayofweek);
            QCOMPARE(storedTime(t.orario), storedTime(tasks[i].orario));
            QCOMPARE(storedTime(t.orario2), storedTime(tasks[i].orario2));
        }
        // From there the meeting goes on whole, but for the time it was written.
        const IcsExport fromB =
            exportTasks(readTaskColumns(b.db), b.locale, {}, readIcsOrigins(b.db));
        const auto stampless = [](QStringList lines) {
            lines.removeIf([](const QString& l) { return l.startsWith("DTSTAMP"); });
            return lines;
        };
        QCOMPARE(stampless(eventLines(fromB.text, Meeting)), stampless(meeting));
    }

    // A deleted task brings nothing back: its event, still there in another
    // of its tasks, is not imported again, and goes back with that task; an
    // event whose tasks are all gone comes in again, and what was kept of
    // the deleted ones is forgotten.
    void deletedTasksBringNothingBack_data()
    {
        QTest::addColumn<int>("deleted"); // of the training's two tasks
        QTest::addColumn<QString>("rule");  // of the one that goes back as the event
        QTest::newRow("first deleted") << 0 << "RRULE:FREQ=WEEKLY;BYDAY=TH";
        QTest::newRow("last deleted") << 1 << "RRULE:FREQ=WEEKLY;BYDAY=TU";
    }
    void deletedTasksBringNothingBack()
    {
        QFETCH(int, deleted);
        QFETCH(QString, rule);
        ArchiveFixture a;
        const QByteArray file = fixture("outlook-meeting.ics");
        QCOMPARE(importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome).added, 3);
        std::vector<TaskColumns> tasks = readTaskColumns(a.db);
        const qint64 meeting = tasks[0].codimp;
        const qint64 training[] = {tasks[1].codimp, tasks[2].codimp};
        a.writer().remove(training[deleted]);
        QCOMPARE(importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome).added, 0);
        QByteArray out = exportTasks(readTaskColumns(a.db), a.locale, {}, readIcsOrigins(a.db)).text;
        const QStringList event = eventLines(out, Training);
        QCOMPARE(named(event, "RRULE"), QStringList{rule});
        QCOMPARE(named(event, "  TRIGGER"), QStringList{"  TRIGGER:-PT30M"});

        a.writer().remove(meeting);
        out = exportTasks(readTaskColumns(a.db), a.locale, {}, readIcsOrigins(a.db)).text;
        QVERIFY(!out.contains("AABBCCDDEEFF00112233445566778899"));
        QCOMPARE(importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome).added, 1);
        store::Query q(a.db);
        q.setSql({"SELECT codimp FROM CRics80 ORDER BY codimp"});
        q.open();
        QStringList keys;
        for (; !q.eof(); q.next())
            keys << QString::number(q.fieldByName("codimp").asInteger());
        QCOMPARE(keys, (QStringList{QString::number(training[1 - deleted]),
                                    QString::number(a.lastKey())}));
        q.setSql({"SELECT COUNT(*) AS n FROM CRics81"});
        q.open();
        QCOMPARE(q.fieldByName("n").asInteger(), 2);
    }

    void badFilesWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good(ForeignCalendar);
        QTest::newRow("cut short") << good.left(good.size() / 2) << "cut short";
        QByteArray junk(4096, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919 + 13) % 256);
        QTest::newRow("binary junk") << junk << "binary data";
        QTest::newRow("junk after a calendar head") << QByteArray("BEGIN:VCALENDAR\r\n" + junk.replace('\0', 'x') + "\r\nEND:VCALENDAR\r\n")
                                                    << "not UTF-8";
        QByteArray longLine = good;
        longLine.replace("SUMMARY:Ten days", QByteArray(QByteArray("SUMMARY:Ten days ") + QByteArray(10 << 20, 'x')));
        QTest::newRow("10 MB line") << longLine << "longer than";
        QTest::newRow("not a calendar") << QByteArray("Name;Phone\nAnna;123\n") << "not an iCalendar";
        QTest::newRow("empty") << QByteArray() << "not an iCalendar";
    }
    void badFilesWriteNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ArchiveFixture a;
        const IcsImportReport report = importIcs(a.db, bytes, a.locale, QDate(2026, 1, 1), Rome);
        QVERIFY2(report.error.contains(message), qPrintable(report.error));
        QCOMPARE(report.added, 0);
        QCOMPARE(taskCount(a.db), 0);
        QVERIFY(!a.db.tableExists("CRics80"));
    }

    // The engine refuses the third task (here a rule of the archive that no
    // two tasks share a description; on a user's machine a full disk or a
    // lost server): the import stops, nothing of the file stays in the
    // archive, not its first two tasks nor the UIDs that would make them
    // "already present" next time, and the error reaches the caller.
    void anEngineErrorHalfWayKeepsNothingOfTheFile()
    {
        ArchiveFixture a;
        a.add("O", draftOn(QDate(2026, 3, 2), "Already there"));
        store::Query q(a.db);
        q.setSql({"CREATE UNIQUE INDEX OneDescription ON CRarc66 (id)"});
        q.execSql();
        QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
        for (const char* summary : {"Alpha", "Beta", "Alpha", "Gamma"})
            file += QByteArray("BEGIN:VEVENT\r\nUID:") + summary + QByteArray::number(file.size())
                    + "@x\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260310\r\n"
                      "SUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
        file += "END:VCALENDAR\r\n";
        using testsupport::KeyCounters;
        const QStringList before = testsupport::archiveDump(a.db, KeyCounters::LeftOut);

        QVERIFY_THROWS_EXCEPTION(store::SqlError,
                                 importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome));
        QVERIFY(!a.db.inTransaction());
        QCOMPARE(testsupport::archiveDump(a.db, KeyCounters::LeftOut), before);

        // Without the rule the same file comes in whole.
        q.setSql({"DROP INDEX OneDescription"});
        q.execSql();
        const IcsImportReport report = importIcs(a.db, file, a.locale, QDate(2026, 1, 1), Rome);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.added, 4);
        QCOMPARE(report.alreadyPresent, 0);
        QCOMPARE(taskCount(a.db), 5);
    }
};

QTEST_GUILESS_MAIN(TestIcalImport)
#include "tst_icalimport.moc"

/*
 * Turns the program's tasks, contacts and to-do entries into lists of styled document lines, each
 * producer handing back the lines with a proposed file name. The day-based producers read each day
 * through a calendar::DailyView refreshed for that day. The section, contact and to-do producers
 * walk a ResultSet handed to them and read its columns by name, so a column the statement lacks
 * reads as empty. Every producer starts with a centred, bold, upper-case title, switches to left
 * alignment, and sets the style again before the lines it adds. Times go through documentTimeText,
 * and multi-line addresses and notes through joinedLines.
 */
#include "producers.h"

#include "calendar/dailyview.h"
#include "calendar/tasktexts.h"
#include "store/query.h"
#include "todo/todorecord.h"

namespace documents {
namespace {

// The column is looked up by name on every call. A column the statement does not return reads as
// an empty string, which never equals "Y" or "Yes", so such rows pass the done and suspended
// filters and print nothing for that field.
QString cell(const store::ResultSet& rows, int row, const char* name)
{
    const int column = rows.columnIndex(QLatin1String(name));
    return column < 0 ? QString() : rows.text(row, column);
}

// Uses the same lookup as cell. A missing column gives a null QDate, which is passed on to the
// date-text functions unchanged.
QDate dateCell(const store::ResultSet& rows, int row, const char* name)
{
    const int column = rows.columnIndex(QLatin1String(name));
    return column < 0 ? QDate() : rows.dateTime(row, column).date();
}

// Multi-line text on one line, every line followed by one blank.
QString joinedLines(const QString& text)
{
    QString joined;
    // A scratch builder breaks the text into lines the way documents break it. Each line's text is
    // then appended with one blank, so the two lines "a" and "b" give "a b " with a trailing
    // blank.
    DocumentBuilder split;
    split.addLine(text);
    for (const DocumentLine& line : split.lines())
        joined += line.text + u' ';
    return joined;
}

void addTitle(DocumentBuilder& doc, const QString& title)
{
    // Leaves the builder centred and bold, so every caller sets alignment and style again before
    // its next lines.
    doc.setAlignment(Alignment::Centre);
    doc.setStyle(LineStyle::Bold);
    doc.addLine(title.toUpper());
}

QString taskLine(const QString& from, const QString& to, const QString& description)
{
    // For example, a from of "  :  " prints as "__:__", then " - ", the to time as
    // documentTimeText gives it, three blanks and the description.
    return documentTimeText(from) + QStringLiteral(" - ") + documentTimeText(to) +
           QStringLiteral("   ") + description;
}

void addNote(DocumentBuilder& doc, const QString& note)
{
    // An empty note adds no line at all, not even an italic blank one.
    if (note.isEmpty())
        return;
    doc.setStyle(LineStyle::Italic);
    doc.addLine(note);
}

} // namespace

QString documentTimeText(const QString& stored)
{
    // Only a five-character value with two blanks at each end and a non-blank middle counts as
    // unset, so "  :  " becomes "__:__". Anything else, five blanks included, goes to
    // calendar::storedTimeText.
    if (stored.size() == 5 && stored.startsWith(QStringLiteral("  ")) &&
        stored.endsWith(QStringLiteral("  ")) && stored.at(2) != u' ')
        return QStringLiteral("__") + stored.at(2) + QStringLiteral("__");
    return calendar::storedTimeText(stored);
}

QString fileNameOf(const QString& proposed)
{
    QString name = proposed;
    // Each reserved character and each control character below 0x20 becomes a dash, so "A/B: C"
    // becomes "A-B- C".
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
            c == u'<' || c == u'>' || c == u'|' || c.unicode() < 0x20)
            c = u'-';
    }
    // A name of dots alone would stand for a folder.
    if (name.trimmed().isEmpty() || name.count(u'.') == name.size())
        name.replace(u'.', u'-');
    // Trimming comes last, so a name of blanks alone comes back empty and any other name loses its
    // outer blanks; ".." has already become "--".
    return name.trimmed();
}

ProducedDocument tasksDocument(store::Database& database, const TasksDocumentOptions& options,
                               const calendar::DatePatterns& patterns)
{
    // The dashed day-month-year pattern is used because the title is also what the document hands
    // back as its file name.
    const QString dash = QStringLiteral("d-MM-yyyy");
    const QString start = patterns.locale.toString(options.from, dash);
    const QString end = patterns.locale.toString(options.to, dash);
    const QString title =
        start == end
            ? QString(QStringLiteral("Daily Plan ") + start)
            : QString(QStringLiteral("Tasks from ") + start + QStringLiteral(" to ") + end);
    DocumentBuilder doc;
    addTitle(doc, title);
    doc.setAlignment(Alignment::Left);
    doc.addLine();

    // One view serves the whole range; it is refreshed on each pass, so rowCount and task describe
    // that pass's day.
    calendar::DailyView plan(database, patterns.locale);
    // The second condition makes the loop run at least once: when `to` precedes `from`, only
    // `from` is produced.
    for (QDate day = options.from; day <= options.to || day == options.from; day = day.addDays(1)) {
        plan.refresh(day, options.suspended);
        // Without freeDays an empty day is skipped. A day whose tasks are all filtered out below
        // also gets no heading, because the heading is then added only before its first listed
        // task.
        if (!options.freeDays && plan.rowCount() == 0)
            continue;
        bool headed = false;
        // Adds a plain blank line and then the bold date. `headed` keeps the call inside the task
        // loop from adding the heading a second time for the same day.
        const auto heading = [&] {
            doc.setStyle(LineStyle::Plain);
            doc.addLine();
            doc.setStyle(LineStyle::Bold);
            doc.addLine(calendar::oneShotDateText(day, patterns));
            headed = true;
        };
        if (options.freeDays)
            heading();
        for (int r = 0; r < plan.rowCount(); ++r) {
            const calendar::DailyTask task = plan.task(r);
            // A task marked done is left out only when its done date is this day or later. A done
            // date before this day keeps the task in.
            if (!options.checked && task.flagfatto == QStringLiteral("Y") && task.fatto >= day)
                continue;
            // Only one-letter kinds found in options.kinds pass, so an empty kinds string leaves
            // every day without tasks.
            if (task.kind.size() != 1 || !options.kinds.contains(task.kind))
                continue;
            if (!headed)
                heading();
            doc.setStyle(LineStyle::Plain);
            doc.addLine(taskLine(task.from, task.to, task.description));
            if (options.notes)
                addNote(doc, task.note);
        }
    }
    return {title, doc.lines()};
}

ProducedDocument weekDocument(store::Database& database, const QDate& day,
                              const std::array<bool, 7>& days, bool notes, bool suspended,
                              const QLocale& locale)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) steps back two days and
    // a Sunday (7) steps back six.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    const QString pattern = QStringLiteral("dddd, d MMMM yyyy");
    const QString title = QStringLiteral("Weekly tasks");
    DocumentBuilder doc;
    addTitle(doc, title);
    doc.addLine((locale.toString(monday, pattern) + QStringLiteral(" - ") +
                 locale.toString(monday.addDays(6), pattern))
                    .toUpper());
    doc.setAlignment(Alignment::Left);
    doc.addLine();
    doc.addLine();

    calendar::DailyView plan(database, locale);
    // Each ticked day gets its bold name even when it has no tasks. Every task in the day's list
    // is printed: unlike tasksDocument, there is no filter on done state or kind.
    for (int d = 0; d < 7; ++d) {
        if (!days[size_t(d)])
            continue;
        const QDate date = monday.addDays(d);
        plan.refresh(date, suspended);
        doc.setStyle(LineStyle::Bold);
        doc.addLine(locale.dayName(date.dayOfWeek(), QLocale::LongFormat));
        for (int r = 0; r < plan.rowCount(); ++r) {
            const calendar::DailyTask task = plan.task(r);
            doc.setStyle(LineStyle::Plain);
            doc.addLine(taskLine(task.from, task.to, task.description));
            if (notes)
                addNote(doc, task.note);
        }
        doc.setStyle(LineStyle::Plain);
        doc.addLine();
    }
    return {title, doc.lines()};
}

ProducedDocument sectionDocument(const store::ResultSet& rows, QChar kind,
                                 const SectionDocumentOptions& options,
                                 const calendar::DatePatterns& patterns)
{
    static const QString kinds = QStringLiteral("OYMW");
    // A kind outside "OYMW" gives index -1, which is clamped to 0. The document is then titled
    // "One Shot", while its dates come from the last branch below.
    const QString name = SectionDocumentNames.value(qMax(0, int(kinds.indexOf(kind))));
    DocumentBuilder doc;
    addTitle(doc, name);
    doc.setAlignment(Alignment::Left);
    doc.addLine();
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!options.checked && cell(rows, r, "flagfatto") == QStringLiteral("Y"))
            continue;
        if (!options.suspended && cell(rows, r, "sospeso") == QStringLiteral("Y"))
            continue;
        QString date;
        // The date depends on the kind: one-shot and yearly tasks use the calendar's texts for
        // full dates, and the other kinds print the stored day-of-month or day-of-week text as it
        // is.
        if (kind == u'O')
            date = calendar::oneShotDateText(dateCell(rows, r, "datefull"), patterns);
        else if (kind == u'Y')
            date = calendar::yearlyDateText(dateCell(rows, r, "datefull"), patterns);
        else if (kind == u'M')
            date = cell(rows, r, "dayofmonth");
        else
            date = cell(rows, r, "dayofweek");
        doc.setStyle(LineStyle::Plain);
        // The task's description is read from the "id" column.
        doc.addLine(
            date + QStringLiteral(": ") +
            taskLine(cell(rows, r, "orario"), cell(rows, r, "orario2"), cell(rows, r, "id")));
        if (options.notes)
            addNote(doc, cell(rows, r, "note"));
    }
    return {name, doc.lines()};
}

ProducedDocument contactsDocument(const store::ResultSet& rows, const QString& groupFilter,
                                  const ContactFields& fields, const QDate& today,
                                  const QLocale& locale)
{
    // An empty group filter titles the document "Contacts", which is also its proposed file name.
    const QString group = groupFilter.isEmpty() ? QStringLiteral("Contacts") : groupFilter;
    DocumentBuilder doc;
    addTitle(doc, QStringLiteral("address book ") + group + QStringLiteral(" updated at ") +
                      locale.toString(today, QStringLiteral("d MMMM yyyy")));
    doc.setAlignment(Alignment::Left);
    doc.addLine();
    doc.setStyle(LineStyle::Bold);
    // The heading starts empty, so a bold blank line is added first and the first named contact
    // opens its letter. Contacts with empty names stay under no letter.
    QString heading;
    doc.addLine(heading);

    struct Field
    {
        bool on;
        const char* column;
        const char* label;
        bool lines;
    };
    // The table fixes the order of the fields on each line, and this is not the order of the
    // page's check boxes. Address and note are flattened onto the line by joinedLines.
    const Field extra[] = {
        {fields.company, "company", " - Company: ", false},
        {fields.phone, "tel", " - Phone: ", false},
        {fields.mobile, "mobile", " - Mobile: ", false},
        {fields.skype, "skype", " - Skype: ", false},
        {fields.fax, "fax", " - Fax: ", false},
        {fields.email, "email", " - E-mail: ", false},
        {fields.web, "site", " - Web: ", false},
        {fields.address, "indirizzo", " - Address: ", true},
        {fields.group, "gruppo", " - Group: ", false},
        {fields.note, "note", " - Note: ", true},
    };
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString name = cell(rows, r, "ragsoc");
        const QString first = name.left(1).toUpper();
        // A heading is added whenever the upper-cased first letter changes, so each letter appears
        // once only when the rows arrive sorted by name.
        if (first != heading) {
            heading = first;
            doc.setStyle(LineStyle::Plain);
            doc.addLine();
            doc.setStyle(LineStyle::Bold);
            doc.addLine(heading);
        }
        QString line = name;
        for (const Field& f : extra) {
            const QString value = cell(rows, r, f.column);
            // A field is added only when it is ticked and not empty, after its label; a phone of
            // 123 gives "Name - Phone: 123".
            if (f.on && !value.isEmpty())
                line += QLatin1String(f.label) + (f.lines ? joinedLines(value) : value);
        }
        doc.setStyle(LineStyle::Plain);
        doc.addLine(line);
    }
    return {group, doc.lines()};
}

ProducedDocument toDoDocument(const store::ResultSet& rows, const ToDoDocumentOptions& options,
                              const QDate& today, const QLocale& locale)
{
    const QString title = QStringLiteral("To-Do list updated at ");
    DocumentBuilder doc;
    addTitle(doc, title + locale.toString(today, QStringLiteral("d MMMM yyyy")));
    doc.setAlignment(Alignment::Left);
    doc.setStyle(LineStyle::Plain);
    doc.addLine();
    // The indexes are looked up once. A missing priority or percentage column prints as zero.
    const int priority = rows.columnIndex(QStringLiteral("priority"));
    const int percento = rows.columnIndex(QStringLiteral("percento"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Here done means the text "Yes", unlike the "Y" that the task sections use.
        const bool done = cell(rows, r, "flag") == QStringLiteral("Yes");
        if (done && !options.checked)
            continue;
        QString line =
            (done ? QStringLiteral("[ X ]  ") : QStringLiteral("[   ]  ")) + cell(rows, r, "id");
        if (options.priority)
            line += QStringLiteral(" - Priority: ") +
                    todo::wholeNumber(priority < 0 ? 0.0 : rows.number(r, priority));
        if (options.percentage)
            line += QStringLiteral(" - Done: ") +
                    todo::wholeNumber(percento < 0 ? 0.0 : rows.number(r, percento)) + u'%';
        const QString note = cell(rows, r, "note");
        if (options.notes && !note.isEmpty())
            line += QStringLiteral(" - Note: ") + joinedLines(note);
        doc.addLine(line);
    }
    // The file name carries the dashed date, while the title carries the long one.
    return {title + locale.toString(today, QStringLiteral("d-MM-yyyy")), doc.lines()};
}

} // namespace documents

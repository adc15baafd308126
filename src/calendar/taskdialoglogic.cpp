/*
 * Supplies the window-free pieces the task dialogs rely on: the captions and chooser mode for each
 * kind, the hint message, the check of the From and To time texts, which one-shot options may be
 * ticked together, the floor that keeps an expiry on or after the task date, and date labels
 * formatted through the stored settings' date patterns. readStoredTask loads one CRarc66 row into
 * a StoredTask for a Modify dialog. It is the only function here that touches the database: it
 * runs one query on the database it is handed. Every other function depends only on its arguments.
 */
#include "taskdialoglogic.h"

#include "shared/textutils.h"
#include "calendar/tasktexts.h"
#include "store/query.h"
#include "store/settings.h"

namespace calendar {
namespace {

// True only for a non-empty text made of the ASCII digits 0 to 9. The empty check comes after the
// loop because the loop passes an empty text without looking at anything, so an empty hour or
// minute part would otherwise count as digits.
bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

// Converts the Latin-1 pattern and hands it, with the caller's locale, to
// store::Settings::formatDate, so every label in this file uses the same formatting path.
QString format(const QDate& date, const char* pattern, const QLocale& locale)
{
    return store::Settings::formatDate(date, QString::fromLatin1(pattern), locale);
}

} // namespace

// Any kind other than Weekly, Monthly or Yearly, including an empty or unknown one, gets the
// one-shot texts and ChooserMode::Date, and its everyOtherCaption stays empty. Only the Monthly
// and one-shot kind sentences differ between New and Modify.
TaskDialogTexts taskDialogTexts(const QString& kind, DialogMode mode)
{
    const bool modify = mode == DialogMode::Modify;
    TaskDialogTexts t;
    if (kind == kind::Weekly) {
        t.windowCaption =
            modify ? QStringLiteral("-> Modify Weekly Task") : QStringLiteral("-> New Weekly Task");
        t.titleBar = modify ? QStringLiteral("Modify Weekly") : QStringLiteral("Insert Weekly");
        t.kindSentence = QStringLiteral(
            "Events to include in this area are those that happen on a weekly basis.\r"
            "Could include work schedules to school schedules as well as other weekly tasks or "
            "events.");
        t.chooserTitle = QStringLiteral("Chose the day of week");
        t.chooserMode = ChooserMode::Weekday;
        t.everyOtherCaption = QStringLiteral("Bi-Weekly ");
        t.dateCaption = QStringLiteral("Day");
    } else if (kind == kind::Monthly) {
        t.windowCaption =
            modify ? QStringLiteral("-> Modify Montly Task") : QStringLiteral("-> New Montly Task");
        t.titleBar = modify ? QStringLiteral("Modify Monthly") : QStringLiteral("Insert Monthly");
        t.kindSentence = (modify ? QStringLiteral("Modify") : QStringLiteral("Insert")) +
                         QStringLiteral(" events that will happen once a every month, like the "
                                        "house payment.");
        t.chooserTitle = QStringLiteral("Chose the day of month");
        t.chooserMode = ChooserMode::DayOfMonth;
        t.everyOtherCaption = QStringLiteral("Bi-Monthly ");
        t.dateCaption = QStringLiteral("Day");
    } else if (kind == kind::Yearly) {
        t.windowCaption =
            modify ? QStringLiteral("-> Modify Yearly Task") : QStringLiteral("-> New Yearly Task");
        t.titleBar = modify ? QStringLiteral("Modify Yearly") : QStringLiteral("Insert Yearly");
        t.kindSentence =
            QStringLiteral("Keep track of important events, such as birthdays and holidays.");
        t.chooserTitle = QStringLiteral("Chose the day and the month");
        t.chooserMode = ChooserMode::DayMonth;
        t.everyOtherCaption = QStringLiteral("Bi-Yearly");
        t.dateCaption = QStringLiteral("Date");
    } else {
        t.windowCaption = modify ? QStringLiteral("-> Modify One Shot Task")
                                 : QStringLiteral("-> New One Shot Task");
        t.titleBar = modify ? QStringLiteral("Modify One Shot") : QStringLiteral("Insert One Shot");
        t.kindSentence = (modify ? QStringLiteral("Modify") : QStringLiteral("Insert")) +
                         QStringLiteral(" occasional tasks or one-time appointments.");
        t.chooserTitle = QStringLiteral("Chose the date");
        t.chooserMode = ChooserMode::Date;
        t.dateCaption = QStringLiteral("Date");
    }
    return t;
}

QString descriptionMessage(const QString& kindSentence)
{
    // Paragraphs are separated by "\r\r", which leaves a blank line between them.
    return QStringLiteral("DESCRIPTION:\r\r") + kindSentence +
           QStringLiteral("\r\rATTACH:\r\r"
                          "- If you share Corvandine Organizer in a local network, you need to add "
                          "attachments via \"My Network\".\r\r"
                          "- An e-mail attachment starts with the keyword \"mailto:\", for example "
                          "mailto:john.smith@example.com\r"
                          "   The characters \",\" and \";\" separate the email address.\r\r"
                          "- A web attachment starts with the keyword \"http://\", for example "
                          "http://www.example.com");
}

bool isValidTimeText(const QString& text, const QLocale& locale)
{
    // This check runs before the shape checks, so the locale's empty time text is accepted
    // whatever its length or characters.
    if (text == emptyTimeText(locale))
        return true;
    // With ':' as the separator, "09:30" and " 9:30" pass this shape test, while "9:30" has four
    // characters and fails it.
    if (text.size() != 5 || text.mid(2, 1) != timeSeparator(locale))
        return false;
    // Only the hour's first place may stay blank: "9 :30" is refused, as it
    // would sort after every other time.
    const QString hour = text.at(0) == u' ' ? text.mid(1, 1) : text.left(2);
    // For "09:30" the hour is "09" and for " 9:30" it is "9". For "9 :30" the hour is "9 ", and
    // its space then fails allDigits.
    const QString minutes = text.right(2);
    if (!allDigits(hour) || !allDigits(minutes))
        return false;
    // Upper bounds only, because the parts are already known to be digits: "24:00" and "12:60" are
    // refused, and "00:00" is accepted.
    return hour.toInt() < 24 && minutes.toInt() < 60;
}

QString invalidTimeMessage(TimeField field)
{
    return QStringLiteral("The value entered in the field \"") +
           (field == TimeField::From ? QStringLiteral("From") : QStringLiteral("To")) +
           QStringLiteral("\" is not a valid time.");
}

std::optional<QString> timeProblem(const QString& from, const QString& to, const QLocale& locale)
{
    // From is checked first, so when both fields are wrong only the From message is returned.
    if (!isValidTimeText(from, locale))
        return invalidTimeMessage(TimeField::From);
    if (!isValidTimeText(to, locale))
        return invalidTimeMessage(TimeField::To);
    return std::nullopt;
}

OneShotOptionsEnabled oneShotOptionsEnabled(bool deleteAfter, bool torment, bool expiration)
{
    // Each option stays enabled only while neither of the other two is ticked. Example: with only
    // torment ticked the result is {false, true, false}, so the ticked option stays clickable and
    // can be unticked.
    return {!torment && !expiration, !deleteAfter && !expiration, !deleteAfter && !torment};
}

QString rememberCaption(int days)
{
    return QStringLiteral("Remember ") + QString::number(days) + QStringLiteral(" days before");
}

QDate raisedExpiry(const QDate& expiry, const QDate& taskDate)
{
    // An invalid expiry takes the task date. A valid expiry is raised only when the task date is
    // valid and later than it. Example: expiry 1 March and task date 10 March give 10 March. An
    // invalid task date leaves the expiry unchanged.
    if (!expiry.isValid())
        return taskDate;
    return taskDate.isValid() && expiry < taskDate ? taskDate : expiry;
}

QDate loadedExpiry(const std::optional<QDate>& stored, const QDate& today, const QDate& taskDate)
{
    // When no expiry is stored, today stands in before the floor is applied. Example: nothing
    // stored, today 5 May, task date 20 May gives 20 May.
    return raisedExpiry(stored.value_or(today), taskDate);
}

QString chooserDateText(ChooserMode mode, const QDate& date, const QLocale& locale)
{
    // ChooserMode::Date breaks out of the switch and gets the full date with the year below, as
    // does any value not listed.
    switch (mode) {
    case ChooserMode::DayMonth:
        return format(date, "d mmmm", locale);
    case ChooserMode::DayOfMonth:
        return format(date, "dd", locale);
    case ChooserMode::Weekday:
        return format(date, "dddd", locale);
    case ChooserMode::Date:
        break;
    }
    return format(date, "d mmmm yyyy", locale);
}

QString yearsCountLabel(bool counting, const QDate& taskDate, const QDate& today,
                        const QLocale& locale)
{
    // When the years are not counted, the label is the fixed caption. Otherwise it shows
    // shared::yearsBetween(today, taskDate) and the period running from the task date to today.
    if (!counting)
        return YearsCountCaption;
    return QStringLiteral("Years count: ") + QString::number(shared::yearsBetween(today, taskDate)) +
           QStringLiteral(" - Period: ") + format(taskDate, "dd mmm yyyy", locale) +
           QStringLiteral(" - ") + format(today, "dd mmm yyyy", locale);
}

QString doneLine(const DoneState& done, const QLocale& locale)
{
    // Whether the task is done is decided by DoneState::marked(). The printed date is the fatto
    // date.
    if (!done.marked())
        return QStringLiteral("Done: not yet.");
    return QStringLiteral("Done: ") + format(done.fatto, "dddd d mmmm yyyy", locale);
}

std::optional<StoredTask> readStoredTask(store::Database& database, qint64 codimp)
{
    store::Query q(database);
    // codimp enters the SQL through QString::number, so only digits and a possible minus sign go
    // into the statement text.
    q.setSql({QStringLiteral("SELECT * FROM CRarc66 WHERE codimp = ") + QString::number(codimp)});
    q.open();
    // No matching row means the task is gone, and the caller gets nothing.
    if (q.isEmpty())
        return std::nullopt;
    const auto text = [&q](const char* column) {
        return q.fieldByName(QString::fromLatin1(column)).asString();
    };
    StoredTask t;
    t.codimp = codimp;
    t.kind = text("flag");
    TaskDraft& d = t.draft;
    d.description = text("id");
    d.note = text("note");
    d.from = text("orario");
    d.to = text("orario2");
    d.searchKey = text("ricerca");
    d.attachment = text("allegato");
    // Each Yes/No column counts as true only on an exact match with Yes. Any other stored text, an
    // empty one included, reads as false.
    d.remindInAdvance = text("anticipa") == Yes;
    d.suspended = text("sospeso") == Yes;
    d.expires = text("flagscad") == Yes;
    d.date = q.fieldByName(QStringLiteral("datefull")).asDate();
    const QString dayOfWeek = text("dayofweek");
    t.dayOfMonth = text("dayofmonth");
    // For one-shot tasks the dayofweek column holds the option code. Text matching neither code
    // leaves oneShotOption at the draft's default.
    if (dayOfWeek == DeleteAfterCode)
        d.oneShotOption = OneShotOption::DeleteAfter;
    else if (dayOfWeek == TormentCode)
        d.oneShotOption = OneShotOption::Torment;
    // Weekly tasks keep their every-other marker in dayofmonth, and the other kinds keep it in
    // dayofweek. Any non-empty text counts as ticked.
    d.everyOther = t.kind == kind::Weekly ? !t.dayOfMonth.isEmpty() : !dayOfWeek.isEmpty();
    // The count-years option holds only when dayofmonth is exactly CountYearsCode.
    d.countYears = t.dayOfMonth == CountYearsCode;

    const store::Field expiry = q.fieldByName(QStringLiteral("scadenza"));
    // A missing expiry reads as day zero, in the year 1899.
    if (!expiry.isNull() && expiry.asDate().year() > 1899)
        t.storedExpiry = expiry.asDate();
    // When no real expiry is stored, the draft gets an invalid date.
    d.expiry = t.storedExpiry.value_or(QDate());
    // The done state pairs the fatto date with the flagfatto text as stored.
    t.done = {q.fieldByName(QStringLiteral("fatto")).asDate(), text("flagfatto")};
    return t;
}

} // namespace calendar

/*
 * Carries one parsed invocation to a command's function. Option lookups read the parser's value
 * map, and the clock, locale and program folder fall back to the program's own when the
 * Environment leaves them empty. Every bad value ends in refuse(), which throws a Refusal for the
 * caller to report. archive() opens the database on its first call and keeps it in m_database, so
 * archiveName() stays empty until that call has set m_path.
 */
#include "commandcontext.h"

#include "calendar/tasktexts.h"
#include "platform/clock.h"
#include "shared/textutils.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/query.h"
#include "store/sqlerror.h"

namespace cli {

CommandContext::CommandContext(const Invocation& line, QTextStream& out, const Environment& env)
    : m_line(line), m_out(out), m_env(env)
{
}

CommandContext::~CommandContext() = default;

bool CommandContext::has(const QString& option) const
{
    return m_line.values.count(option) > 0;
}

std::optional<QString> CommandContext::value(const QString& option) const
{
    const auto it = m_line.values.find(option);
    if (it == m_line.values.end())
        return std::nullopt;
    return it->second;
}

int CommandContext::choice(const QString& option) const
{
    const OptionSpec* spec = this->spec().findOption(option);
    const std::optional<QString> given = value(option);
    // Needs both an option this row declares and a given value; an undeclared option gives -1, and
    // so does a value not among the choices, through indexOf.
    return spec && given ? int(spec->choices.indexOf(*given)) : -1;
}

QDateTime CommandContext::now() const
{
    // A clock from the environment takes precedence; otherwise a new system clock is asked on each
    // call.
    if (m_env.clock)
        return m_env.clock->now();
    return platform::SystemClock().now();
}

QLocale CommandContext::locale() const
{
    return m_env.locale.value_or(calendar::taskLocale());
}

QString CommandContext::programFolder() const
{
    return m_env.programFolder.isEmpty() ? store::programFolder() : m_env.programFolder;
}

QDate CommandContext::date(const QString& text) const
{
    // yyyy-mm-dd exactly: digits where digits belong, dashes between.
    bool digits = text.size() == 10;
    // The shape is checked before Qt parses anything: a text of length 10 with a slash at index 4
    // stops the loop there, and any other length never enters it.
    for (qsizetype i = 0; digits && i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        digits = dash ? text.at(i) == u'-' : text.at(i) >= u'0' && text.at(i) <= u'9';
    }
    // Only text that passed the shape check reaches QDate; a day that does not exist, such as
    // month 13, still yields an invalid date and is refused.
    const QDate date = digits ? QDate::fromString(text, Qt::ISODate) : QDate();
    if (!date.isValid())
        refuse(QStringLiteral("bad date '%1': expected yyyy-mm-dd").arg(text));
    return date;
}

int CommandContext::days(int most) const
{
    const std::optional<QString> text = value(QStringLiteral("--days"));
    if (!text)
        return 1;
    bool ok = false;
    // toInt fails on text that is not a whole number, so "3x" is refused; with most at 36600, "0"
    // and "36601" are refused and "7" returns 7.
    const int days = text->toInt(&ok);
    if (!ok || days < 1 || days > most)
        refuse(QStringLiteral("bad number of days '%1': expected 1 to %2").arg(*text).arg(most));
    return days;
}

store::Database& CommandContext::archive()
{
    if (m_database)
        return *m_database;
    // m_path is set before the existence check so that archiveName() can name the missing archive
    // in the refusal.
    m_path = store::commandLineArchive(m_line.archive.value_or(QString()), m_env.programFolder);
    if (!store::Database::exists(m_path))
        refuse(QStringLiteral("no archive at %1").arg(archiveName()));
    auto database = std::make_unique<store::Database>();
    QString refusal;
    try {
        database->open(m_path);
        if (spec().archive == ArchiveUse::Read) {
            store::Query readOnly(*database);
            readOnly.setSql({QStringLiteral("PRAGMA query_only = 1")});
            readOnly.execSql();
        }
        // The window would ask for the password before anything is read.
        refusal = lock::lockedArchiveRefusal(
            *database, m_env.password ? m_env.password : lock::standardInputPassword());
    } catch (const store::SqlError& error) {
        refuse(QStringLiteral("cannot read %1: %2: %3")
                   .arg(archiveName(), error.className(), error.message()));
    }
    // A non-empty text means the lock check refused; m_database is only set once this passes, so a
    // failed call leaves nothing cached and a later call starts over.
    if (!refusal.isEmpty())
        refuse(refusal);
    m_database = std::move(database);
    return *m_database;
}

QString CommandContext::archiveName() const
{
    return m_path.isEmpty() ? QString() : store::archiveDisplayName(m_path);
}

void CommandContext::refuse(const QString& message) const
{
    // The Refusal travels up to runCommandLine, which writes its message as the command's one
    // error line and returns exit code 2.
    throw Refusal{message};
}

} // namespace cli

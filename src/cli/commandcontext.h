#pragma once

#include "commandline.h"
#include "parser.h"

#include <QDate>
#include <QDateTime>
#include <memory>

class QTextStream;

namespace store {
class Database;
}

namespace cli {

// What a command's function works with: its values as the parser read
// them, the surroundings (clock, locale, program folder), the standard
// output, and the one step that finds and opens the archive. A function
// refuses by refuse(), which ends the command with its one line.
class CommandContext final
{
public:
    CommandContext(const Invocation& line, QTextStream& out, const Environment& env);
    ~CommandContext();

    const CommandSpec& spec() const { return *m_line.command; }
    const Environment& environment() const { return m_env; }
    QTextStream& out() { return m_out; }

    // The operand ("FILE", "[DATE]"); empty when it was left out.
    QString operand() const { return m_line.operand.value_or(QString()); }
    bool has(const QString& option) const;
    std::optional<QString> value(const QString& option) const;
    // Where the value of an option of choices stands among them; -1 when
    // the option was not given.
    int choice(const QString& option) const;

    QDateTime now() const;
    QDate today() const { return now().date(); }
    QLocale locale() const;
    QString programFolder() const;

    // A date written yyyy-mm-dd exactly; anything else is refused.
    QDate date(const QString& text) const;
    // The value of "--days" (1 when absent), from 1 to `most`.
    int days(int most) const;

    // The archive of "--archive" (a folder or a server's address), else the
    // one the window would open. Opened on the first call as the command's
    // row says: read-only (the engine refuses every change for the rest of
    // the run) or writable. Refused when it is not there, cannot be read,
    // or is locked and standard input (or the environment) does not give
    // its password.
    store::Database& archive();
    // The archive as messages name it (a server's address without its
    // password); empty before archive().
    QString archiveName() const;

    [[noreturn]] void refuse(const QString& message) const;

private:
    const Invocation& m_line;
    QTextStream& m_out;
    const Environment& m_env;
    QString m_path;
    std::unique_ptr<store::Database> m_database;
};

} // namespace cli

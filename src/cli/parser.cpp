/*
 * Turns the program's arguments into an Invocation by the command table. Reader first scans every
 * argument for a command option and refuses a second one. It then reads either the window's
 * arguments or the one command with its word, its operand and its options, which may stand before
 * or after the command. Every problem ends in refuse(), which throws a Refusal whose message
 * points to --help. Reader holds a reference to the argument list, so the list must outlive it;
 * parseCommandLine uses it for a single read().
 */
#include "parser.h"

namespace cli {
namespace {

const QString ArchiveOption = QStringLiteral("--archive");

bool isOption(const QString& argument)
{
    return argument.startsWith(QLatin1String("--"));
}

// "a, b or c".
QString alternatives(const QStringList& names)
{
    // No names join to an empty text and one name gives that name alone; {"a", "b", "c"} gives "a,
    // b or c".
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           names.last();
}

[[noreturn]] void refuse(const QString& message)
{
    throw Refusal{message + QStringLiteral(" (see --help)")};
}

bool isCommandOption(const QString& argument)
{
    for (const CommandSpec& c : commandTable()) {
        if (c.option == argument)
            return true;
    }
    return false;
}

// The commands that take the option `name`, as their names read.
QStringList commandsTaking(const QString& name)
{
    QStringList names;
    for (const CommandSpec& c : commandTable()) {
        // A name is added only once, even when several table entries give the same name.
        if (c.findOption(name) && !names.contains(c.name()))
            names << c.name();
    }
    return names;
}

QStringList wordsOf(const QString& option)
{
    QStringList words;
    // Gives one word per table entry with this option; an entry with an empty word lets the option
    // run without a word, which readCommand tests for.
    for (const CommandSpec& c : commandTable()) {
        if (c.option == option)
            words << c.word;
    }
    return words;
}

const CommandSpec* findCommand(const QString& option, const QString& word)
{
    for (const CommandSpec& c : commandTable()) {
        if (c.option == option && c.word == word)
            return &c;
    }
    return nullptr;
}

class Reader
{
public:
    explicit Reader(const QStringList& arguments) : m_arguments(arguments) {}

    Invocation read()
    {
        // at is the index of the command option found so far, or -1; for example "--agenda x
        // --report" is refused, naming both options.
        qsizetype at = -1;
        for (qsizetype i = 0; i < m_arguments.size(); ++i) {
            if (!isCommandOption(m_arguments.at(i)))
                continue;
            if (at >= 0)
                refuse(QStringLiteral("%1 and %2 go one at a time")
                           .arg(m_arguments.at(at), m_arguments.at(i)));
            at = i;
        }
        if (at < 0)
            readWindowArguments();
        else
            readCommand(at);
        return m_line;
    }

private:
    void readWindowArguments()
    {
        for (qsizetype i = 0; i < m_arguments.size(); ++i) {
            const QString& argument = m_arguments.at(i);
            if (argument == ArchiveOption) {
                m_line.archive = valueOf(i);
            } else if (isWindowOption(argument)) {
                // A window option that takes a value skips the next argument without checking it;
                // as the last argument it skips nothing.
                if (windowOptionTakesValue(argument) && i + 1 < m_arguments.size())
                    ++i;
            } else if (isOption(argument)) {
                // An option the window does not take: the message names the commands that take it,
                // or calls it unknown when none does.
                const QStringList takers = commandsTaking(argument);
                if (takers.isEmpty())
                    refuse(QStringLiteral("unknown option '%1'").arg(argument));
                refuse(QStringLiteral("%1 goes with %2").arg(argument, alternatives(takers)));
            } else {
                m_line.windowArguments << argument;
            }
        }
    }

    void readCommand(qsizetype at)
    {
        const QString& option = m_arguments.at(at);
        qsizetype i = at;
        const QStringList words = wordsOf(option);
        QString word;
        // When some entry of this option has an empty word, no word is read and word stays empty,
        // so findCommand picks that entry.
        if (!words.contains(QString())) {
            if (i + 1 >= m_arguments.size() || isOption(m_arguments.at(i + 1)))
                refuse(QStringLiteral("%1 needs what: %2").arg(option, alternatives(words)));
            word = m_arguments.at(++i);
            if (!words.contains(word))
                refuse(QStringLiteral("bad %1 '%2': expected %3")
                           .arg(option.mid(2), word, alternatives(words)));
        }
        // findCommand finds an entry here, because the word was either checked against this
        // option's words or is the empty word that one entry has.
        const CommandSpec& command = *findCommand(option, word);
        m_line.command = &command;
        if (!command.operand.isEmpty()) {
            // The next argument is the operand only when it does not begin with "--"; an optional
            // operand that is missing simply stays unset.
            if (i + 1 < m_arguments.size() && !isOption(m_arguments.at(i + 1)))
                m_line.operand = m_arguments.at(++i);
            else if (!command.operandOptional())
                refuse(QStringLiteral("%1 needs %2").arg(command.name(), command.operand));
        }
        // Options may stand before the command as well as after it.
        for (qsizetype j = 0; j < m_arguments.size(); ++j) {
            // Indices from at to i hold the option, its word and its operand, which are already
            // read; j is passed by reference so that an option's value moves it on.
            if (j >= at && j <= i)
                continue;
            readCommandArgument(command, j);
        }
        for (const OptionSpec& o : command.options) {
            // Required options are checked only after every argument has been read, so their
            // position on the line does not matter.
            if (o.required && !m_line.values.count(o.name))
                refuse(QStringLiteral("%1 needs %2 %3").arg(command.name(), o.name, o.value));
        }
    }

    void readCommandArgument(const CommandSpec& command, qsizetype& j)
    {
        const QString& argument = m_arguments.at(j);
        // "--archive" is taken only by commands whose archive use is not None; for the others it
        // falls through to the refusal below.
        if (argument == ArchiveOption && command.archive != ArchiveUse::None) {
            m_line.archive = valueOf(j);
            return;
        }
        if (const OptionSpec* o = command.findOption(argument)) {
            // A switch has no value and no choices; it is stored as an empty text so that
            // values.count() still finds it.
            if (o->value.isEmpty() && o->choices.isEmpty()) {
                m_line.values[o->name] = QString();
                return;
            }
            const QString value = valueOf(j);
            if (!o->choices.isEmpty() && !o->choices.contains(value))
                refuse(QStringLiteral("bad %1 '%2': expected %3")
                           .arg(o->noun, value, alternatives(o->choices)));
            m_line.values[o->name] = value;
            return;
        }
        if (!isOption(argument))
            refuse(QStringLiteral("unexpected argument '%1'").arg(argument));
        if (argument == ArchiveOption)
            refuse(QStringLiteral("unexpected argument '%1': %2 reads no archive")
                       .arg(argument, command.name()));
        const QStringList takers = commandsTaking(argument);
        if (takers.isEmpty())
            refuse(QStringLiteral("unknown option '%1'").arg(argument));
        refuse(QStringLiteral("unexpected argument '%1': %1 goes with %2")
                   .arg(argument, alternatives(takers)));
    }

    QString valueOf(qsizetype& i)
    {
        // The value is the next argument unless that argument begins with "--", so a value that
        // begins with "--" cannot be given.
        if (i + 1 < m_arguments.size() && !isOption(m_arguments.at(i + 1)))
            return m_arguments.at(++i);
        refuse(m_arguments.at(i) + QStringLiteral(" needs a value"));
    }

    const QStringList& m_arguments;
    Invocation m_line;
};

} // namespace

Invocation parseCommandLine(const QStringList& arguments)
{
    return Reader(arguments).read();
}

} // namespace cli

#pragma once

#include "commandtable.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace cli {

// Why a command does not run: the one line the command line ends with.
struct Refusal
{
    QString message;
};

// A command line as the table reads it.
struct Invocation
{
    const CommandSpec* command = nullptr; // none: the window starts
    std::optional<QString> operand;
    std::map<QString, QString> values; // by option name; a switch holds an empty text
    std::optional<QString> archive;    // named with "--archive"
    QStringList windowArguments;       // the program's own ("CONTROL")
};

// Reads the arguments (without the program's name) by the command table:
// one command, its operand, its options and "--archive DIR", each option at
// most with its value. Without a command they are the window's: "--archive
// DIR", Qt's own options and plain arguments. Throws a Refusal for anything
// else (an unknown option, two commands, a missing value, an option of
// another command, a value not among an option's choices).
Invocation parseCommandLine(const QStringList& arguments);

} // namespace cli

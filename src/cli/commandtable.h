#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

class CommandContext;

// What a command does with the archive: reads none, reads it with every
// change refused by the engine, or writes it (an import, in one
// transaction). A command that reads or writes takes "--archive DIR".
enum class ArchiveUse
{
    None,
    Read,
    Write
};

struct OptionSpec
{
    QString name = {};  // "--days"
    QString value = {}; // what follows it in the usage ("N"); empty for a switch
    // The values it takes when they are a fixed few, and what a refusal
    // calls its value ("bad mode 'merge'").
    QStringList choices = {};
    QString noun = {};
    bool required = false;
};

// One command: "--export plan FILE [--date DATE] [--archive DIR]".
struct CommandSpec
{
    QString option = {};  // "--export"
    QString word = {};    // "plan", where several commands share the option
    QString operand = {}; // what follows: "FILE", "KIND", or "[DATE]" when it may be left out
    std::vector<OptionSpec> options = {};
    ArchiveUse archive = ArchiveUse::None;
    bool paints = false; // runs in the window library, with its painter
    QString help = {};   // what --help says of it
    int (*run)(CommandContext& command) = nullptr;

    // "--export plan", then with the operand, then the whole usage line.
    QString name() const;
    QString head() const;
    QString usage() const;
    bool operandOptional() const { return operand.startsWith(u'['); }
    const OptionSpec* findOption(const QString& name) const;
};

// Every command, in the order --help lists them. Adding a command is one
// row here and its function.
const std::vector<CommandSpec>& commandTable();

// The options of Qt's own that a window start may carry ("--platform
// offscreen", "-style fusion" and the like), without their dashes, and those
// of them that take a value.
bool isWindowOption(const QString& argument);
bool windowOptionTakesValue(const QString& argument);

} // namespace cli

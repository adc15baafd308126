#include "commandline.h"

#include "commandcontext.h"
#include "shared/textutils.h"
#include "store/sqlerror.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace cli {
namespace {

// The one way a command ends that cannot run.
int fail(QTextStream& err, const QString& message)
{
    err << "corvandine: " << shared::flattenLineBreaks(message) << '\n';
    err.flush();
    return ExitUsage;
}

// The command the arguments ask for, if the command line is to run one
// here: none for the window, and none for a painting command where nothing
// paints. A refusal of the parser is the command line's to say.
bool runsHere(const QStringList& arguments, const Environment& env)
{
    try {
        const Invocation line = parseCommandLine(arguments);
        return line.command && (!line.command->paints || env.paintReports);
    } catch (const Refusal&) {
        return true;
    }
}

} // namespace

std::optional<int> runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                                  const Environment& env)
{
    if (!runsHere(arguments, env))
        return std::nullopt;
    try {
        const Invocation line = parseCommandLine(arguments);
        CommandContext command(line, out, env);
        try {
            const int code = line.command->run(command);
            out.flush();
            return code;
        } catch (const store::SqlError& error) {
            // An import is one transaction: nothing of it stays.
            const QString reading = line.command->archive == ArchiveUse::Write
                                        ? QString()
                                        : QStringLiteral("cannot read ");
            return fail(
                err, reading + QStringLiteral("%1: %2: %3")
                                   .arg(command.archiveName(), error.className(), error.message()));
        }
    } catch (const Refusal& refusal) {
        return fail(err, refusal.message);
    }
}

std::optional<int> runCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Decided before any application object exists, so that the window's
    // application can still be created when the command line is not ours.
    if (!runsHere(arguments, {}))
        return std::nullopt;
    // The name still places the per-user archive folder.
    QCoreApplication::setApplicationName(QStringLiteral("Corvandine Organizer"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(arguments, out, err);
}

bool paintsWithoutWindow(const QStringList& arguments)
{
    // A painting command's refusal is its own to say, too.
    for (const CommandSpec& command : commandTable()) {
        if (command.paints && arguments.contains(command.option))
            return true;
    }
    return false;
}

std::optional<QString> archiveOverride(const QStringList& arguments)
{
    try {
        return parseCommandLine(arguments).archive;
    } catch (const Refusal&) {
        return std::nullopt;
    }
}

QStringList windowArguments(const QStringList& arguments)
{
    try {
        return parseCommandLine(arguments).windowArguments;
    } catch (const Refusal&) {
        return {};
    }
}

} // namespace cli

#pragma once

#include "lock/archivegate.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QTextStream;

namespace documents {
struct ReportContent;
}

namespace platform {
class Clock;
}

namespace cli {

// The program's command line besides the window: the commands of the table
// in commandtable.cpp, each one line of that table and one function. This is
// the layer's face: main() runs it before any application object exists, and
// the window library runs it again for the commands that paint.
//
// A command that cannot run (a bad option, value or date, an archive that is
// missing, unreadable or locked, a file that cannot be written) writes one
// line on the error stream, "corvandine: " and the reason, and ends with exit
// code 2, having written nothing.

inline constexpr int ExitOk = 0;
inline constexpr int ExitUsage = 2;

// Writes a PDF of the reports to a file: empty on success, otherwise the
// reason. Painting needs Qt's GUI module, which only the window library
// loads.
using ReportPainter = std::function<QString(const std::vector<documents::ReportContent>& reports,
                                            const QString& file)>;

// What the command line needs from around it; empty members take the
// program's own (system clock, program folder, task locale, standard input).
struct Environment
{
    const platform::Clock* clock = nullptr;
    QString programFolder;
    std::optional<QLocale> locale;
    // The password of a locked archive.
    lock::PasswordLine password;
    // Set where reports can be painted; without it a command that paints is
    // left to the window library.
    ReportPainter paintReports;
};

// Handles the arguments (without the program's name) when they ask for a
// command, writing to `out` and `err`; returns its exit code then, or
// nullopt when the window is to start (no command, or one that paints where
// nothing can paint).
std::optional<int> runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                                  const Environment& env = {});

// The same for main(), on the standard streams. It creates no application
// object: building one costs more than answering a day's agenda.
std::optional<int> runCommandLine(int argc, char* argv[]);

// Whether the arguments name a command that paints, which the window
// library runs with a painter and without a window.
bool paintsWithoutWindow(const QStringList& arguments);

// The window's part of the command line: the folder named with "--archive",
// if any, and the program's own arguments ("CONTROL"), in their order.
std::optional<QString> archiveOverride(const QStringList& arguments);
QStringList windowArguments(const QStringList& arguments);

} // namespace cli

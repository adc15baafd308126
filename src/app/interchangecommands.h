#pragma once

#include <QStringList>
#include <optional>

class QTextStream;

namespace app {

struct CommandLineEnvironment;

// Calendar and address-book files of other programs on the command line:
//
//   corvandine --export ics FILE [--include-suspended] [--archive DIR]
//   corvandine --import ics FILE [--archive DIR]
//   corvandine --export vcf FILE [--vcard 3.0|4.0] [--archive DIR]
//   corvandine --import vcf FILE [--mode skip|update|new|integrate] [--archive DIR]
//
// The exports read the archive only and write FILE whole; the imports write
// all of the file or, on any error, nothing, and print their report. Bad
// options, files or archives: one line on the error stream, exit code 2.

bool isInterchangeCommand(const QStringList& arguments);

std::optional<int> runInterchangeCommand(const QStringList& arguments, QTextStream& out,
                                         QTextStream& err, const CommandLineEnvironment& env);

} // namespace app

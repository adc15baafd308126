#pragma once

// The functions of the command table's rows, each a few lines that read the
// command's values, open the archive through the context where the row says
// so, and call its section's code.

namespace cli {

class CommandContext;

int printAgenda(CommandContext& command);
int exportToDo(CommandContext& command);
int exportPlan(CommandContext& command);
int exportContacts(CommandContext& command);
int importContacts(CommandContext& command);
int exportIcs(CommandContext& command);
int importIcs(CommandContext& command);
int exportVcf(CommandContext& command);
int importVcf(CommandContext& command);
int printReport(CommandContext& command);
int printAlmanac(CommandContext& command);
int printHelp(CommandContext& command);
int printVersion(CommandContext& command);

} // namespace cli

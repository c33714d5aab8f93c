#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/exit_codes.h"

namespace kr4 {

enum class Command {
  kPorts,
  kStatus,
  kRead,
  kWrite,
  kHistory,
  kErase,
  kClock,
  kRestart,
  kResetCounters,
  kPassword,
  kFirmware,
};

// What the command line asks of kr4ctl.
struct CommandOptions {
  Command command = Command::kStatus;
  std::vector<std::string> ports;                            // --port, in order
  std::string sitesFile;                                     // --sites
  std::string input;                                         // write: FILE.kcf; firmware: IMAGE.kfw
  std::string output;                                        // --output, may hold {port}
  std::vector<std::pair<std::string, std::string>> settings;  // --set NAME=VALUE, in order
  bool dryRun = false;
  bool yes = false;
  bool json = false;
  bool bootloader = false;  // firmware: the controller waits in its bootloader, no login
  std::string trace;     // --trace FILE, may hold {port}
  std::string codeFile;  // --code-file
  std::string newCodeFile;  // password: --new-code-file
};

// What to do with the command line: run it, or print a text and leave with an exit code.
struct ParsedCommandLine {
  std::optional<CommandOptions> options;
  std::string text;  // UTF-8: the help, the version, or why the line is refused
  int exitCode = 0;
};

// The arguments after the program's name. A code given as a plain argument is refused, since
// every user of the machine could read it in the process list.
ParsedCommandLine ParseKr4ctlCommandLine(const std::vector<std::string>& arguments);

// The command's name on the command line ("reset-counters").
std::string CommandName(Command command);

}  // namespace kr4

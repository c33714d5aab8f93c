#pragma once

#include <optional>
#include <string>
#include <string_view>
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
  kWatch,
};

// The SIM PIN's name among the parameters. It is no `--set` name: the PIN comes from the
// .kcf, --pin-file, KR4_PIN or a sites file's column of this name.
inline constexpr std::string_view kSimPinName = "pin";

// Controllers a batch works at once unless --jobs says otherwise, and the most it takes.
inline constexpr int kDefaultJobs = 8;
inline constexpr int kMaxJobs = 64;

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
  int jobs = kDefaultJobs;  // --jobs: controllers a batch works at once
  std::string trace;     // --trace FILE, may hold {port}
  std::string codeFile;  // --code-file
  std::string newCodeFile;  // password: --new-code-file
  std::string pinFile;      // write: --pin-file
  int seconds = 0;          // watch: --seconds, 0 until Ctrl-C
};

// What to do with the command line: run it, or print a text and leave with an exit code.
struct ParsedCommandLine {
  std::optional<CommandOptions> options;
  std::string text;  // UTF-8: the help, the version, or why the line is refused
  int exitCode = 0;
};

// The arguments after the program's name. A code or a SIM PIN given as an argument is refused,
// since every user of the machine could read it in the process list.
ParsedCommandLine ParseKr4ctlCommandLine(const std::vector<std::string>& arguments);

// The command's name on the command line ("reset-counters").
std::string CommandName(Command command);

// The commands that change what the controller holds or does: asked on the terminal first,
// and without one run only with --yes.
bool AsksFirst(Command command);
// Why such a command does not run where there is no terminal to ask on, and without --yes.
std::string UnaskedRefusal(Command command);

}  // namespace kr4

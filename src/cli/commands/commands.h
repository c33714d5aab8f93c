#pragma once

#include <optional>
#include <string>

#include "cli/commands/command_run.h"
#include "common/bytes.h"
#include "config/parameter_values.h"

namespace kr4 {

// kr4ctl's commands on a controller, one file each. Each returns its exit code; a failure's
// words are the line's (unanswered, lost) or the problem the command noted.
int RunStatus(CommandRun& run);
int RunRead(CommandRun& run);
int RunWrite(CommandRun& run, const ParameterValues& toSend);
int RunHistory(CommandRun& run);
int RunErase(CommandRun& run);
int RunClock(CommandRun& run);
int RunRestart(CommandRun& run);
int RunResetCounters(CommandRun& run);
int RunPassword(CommandRun& run);
int RunFirmware(CommandRun& run, const Bytes& image);
// Polls the status as the window does until --seconds or Ctrl-C, a line per reply and per
// change as they come (a JSON object each with --json), the CSV at the end (--output).
int RunWatch(CommandRun& run);

// The whole log into run.history; false with the reason noted when it did not all come.
// `whatIsKept` says what the command therefore did not do.
bool DownloadWholeLog(CommandRun& run, const std::string& whatIsKept);

// Everything a command that sends a file refuses before the port opens (exit 2, nothing sent).
// The configuration to write: the file's, with the common settings, the sites file's row and
// the PIN applied, checked as typing checks it.
std::optional<JobFailure> PrepareWrite(const JobInput& input, ParameterValues& toSend);
// The firmware image: the file's format, size and checksum.
std::optional<JobFailure> PrepareFirmware(const JobInput& input, Bytes& image);

}  // namespace kr4

#pragma once

#include <optional>
#include <string>

#include "cli/command_line_operator.h"
#include "cli/command_report.h"
#include "cli/controller_job.h"
#include "operations/configuration_cases.h"
#include "operations/configuration_transfer.h"
#include "operations/controller_line.h"
#include "operations/history_fetch.h"
#include "platform/host/local_clock.h"

namespace kr4 {

// What a command works with once the line stands and, but for --bootloader, the session is
// logged in. A command drives the use cases and says what came of them; its result is the
// exit code.
struct CommandRun {
  const JobInput& input;
  CommandReport& report;
  CommandLineOperator& person;
  ControllerLine& line;
  ConfigurationTransfer& transfer;
  HistoryFetch& history;
  BackupKeeper& backups;
  // What the command adds to a failure's message when no configuration transfer was cut
  // short: how far it got, what it left undone.
  std::string& cutShort;

  const CommandOptions& options() const { return input.options; }
  ConfigurationWork Work() { return ConfigurationWork{line, transfer, person, backups, LocalClockNow}; }
};

// Why a command stopped before the line: the report's exit code and message.
struct JobFailure {
  int exitCode;
  std::string message;
};

}  // namespace kr4

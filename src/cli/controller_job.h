#pragma once

#include <QJsonObject>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_options.h"

namespace kr4 {

// One command for one controller, with everything it needs before anything is sent.
struct JobInput {
  CommandOptions options;  // output and trace names with {port} already replaced
  std::string port;
  std::vector<std::pair<std::string, std::string>> siteSettings;  // the sites file's row
  std::string accessCode;
  std::string newCode;  // password only
  std::string simPin;   // write: from --pin-file, KR4_PIN or the sites row; empty keeps the file's
  // Each line of the report is printed on stdout as it comes, not only kept.
  bool printAsItGoes = false;
};

// How the command ended on its controller.
struct JobReport {
  std::string port;
  bool linesPrinted = false;  // the lines went to stdout as they came
  int exitCode = kExitDone;
  std::vector<std::string> lines;  // what was done and found, UTF-8
  std::string failure;             // why it failed, UTF-8; empty when done
  QJsonObject details;             // the command's findings for --json
};

// Runs the command: checks its input (exit 2, nothing sent), asks the operator where the
// command changes the controller (without a terminal only with --yes), opens the port, logs
// in, does the work, logs out. Needs a running QCoreApplication; returns when the work has ended.
JobReport RunControllerJob(const JobInput& input);

// The report as one JSON object: port, command, exit code, result, lines, failure and the
// command's findings.
QJsonObject ReportJson(const JobReport& report, Command command);

}  // namespace kr4

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kr4 {

// What the command line asks for: a window (perhaps with a port chosen), a text to print and
// leave, or a refusal.
struct CommandLine {
  enum class Action { kRun, kShowHelp, kShowVersion, kRefuse };
  Action action = Action::kRun;
  std::optional<QString> port;  // --port NAME, for kRun
  QString text;                 // for stdout, or for stderr on kRefuse; ends in a new line
};

// Exit code of a refused command line, as other command-line tools use it.
constexpr int kCommandLineRefused = 2;

// Reads the arguments as QCoreApplication::arguments() gives them (the program first, Qt's
// own options already taken out).
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace kr4

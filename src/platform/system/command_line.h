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

// Reads the arguments as main() gets them, the program first, before any application object
// exists: the application needs a display, which --help, --version and a refusal must not.
// Qt's own options (-platform, -style, ...) are passed over here and left to the application.
CommandLine ParseCommandLine(const QStringList& arguments);

// main()'s arguments as text.
QStringList ArgumentsOf(int argc, const char* const* argv);

}  // namespace kr4

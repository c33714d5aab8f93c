/*
 * Splits a command line between --port, which it reads itself, and the shared simulator options,
 * which ParseSimOptions reads, then applies the rules of the COM port build. The usage text is put
 * together likewise, from its own opening and the option lists of SimUsage. A broken rule throws
 * UsageError.
 */
#include "com_port_options.h"

#include <span>
#include <sstream>
#include <string_view>
#include <vector>

namespace kr4::sim {

ComPortSimOptions ParseComPortSimOptions(int argc, const char* const* argv) {
  ComPortSimOptions options;
  const std::span<const char* const> args(argv, static_cast<std::size_t>(argc > 0 ? argc : 0));
  // Everything but --port and its value goes on to the shared parser, program name first.
  std::vector<const char*> shared;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Index 0 is kept because ParseSimOptions skips its first element. For kr4-sim --port COM7
    // --pace, shared holds kr4-sim and --pace.
    if (i == 0 || std::string_view(args[i]) != "--port") {
      shared.push_back(args[i]);
      continue;
    }
    if (i + 1 >= args.size() || std::string_view(args[i + 1]).empty()) {
      throw UsageError("--port needs a value");
    }
    // Empty values were refused above, so a non-empty name means an earlier --port.
    if (!options.portName.empty()) {
      throw UsageError("--port given twice");
    }
    options.portName = args[++i];
  }
  options.sim = ParseSimOptions(static_cast<int>(shared.size()), shared.data());
  // Help is returned before the checks below, so --help works without --port.
  if (options.sim.showHelp) {
    return options;
  }
  if (!options.sim.deviceName.empty()) {
    throw UsageError("--name is not used on Windows: the configurator lists the COM port by its own name");
  }
  if (options.portName.empty()) {
    throw UsageError("--port is required, such as --port COM7");
  }
  return options;
}

std::string ComPortSimUsage() {
  std::string text = R"(Usage: kr4-sim --port NAME [options]

Simulated KR-4 controller on a COM port, such as one end of a virtual null-modem pair whose
other end the configurator opens. Prints the port's name as the first line of its output and
runs until Ctrl+C or Ctrl+Break, or until its console window is closed.

Nothing is registered: the configurator finds its ports under the registry key
HARDWARE\DEVICEMAP\SERIALCOMM, which lists every COM port, the simulator's included. For
the same reason --name is not available here.

Port:
  --port NAME            the COM port to run on, such as COM7 (required); opened at 4800 baud
                         8N1 without flow control, DTR and RTS off

)";
  // The shared text opens with the pseudo-terminal's account and lists --name, both of the
  // POSIX build; only its option lists from "Controller:" on are taken, less --name.
  std::istringstream shared(SimUsage());
  // Once the "Controller:" line is met this stays true, and that heading itself is kept.
  bool inOptions = false;
  for (std::string line; std::getline(shared, line);) {
    inOptions = inOptions || line == "Controller:";
    if (inOptions && !line.starts_with("  --name ")) {
      text += line + '\n';
    }
  }
  return text;
}

}  // namespace kr4::sim

// kr4-sim: the simulated KR-4 controller on a pseudo-terminal, for trying the configurator
// without a controller and for its end-to-end tests.

#include <unistd.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "port_link.h"
#include "port_registration.h"
#include "pseudo_terminal.h"
#include "signal_watch.h"
#include "sim_options.h"
#include "simulator_loop.h"

int main(int argc, char** argv) {
  using namespace kr4::sim;
  try {
    const SimOptions options = ParseSimOptions(argc, argv);
    if (options.showHelp) {
      std::cout << SimUsage();
      return 0;
    }
    // Signals are watched before anything is registered, so none can end the program
    // between registering and the loop that removes the entry again.
    SignalWatch signals;
    PseudoTerminal terminal;
    const std::string deviceName =
        options.deviceName.empty() ? "kr4-sim-" + std::to_string(::getpid()) : options.deviceName;
    std::optional<PortLink> link;
    if (!options.linkPath.empty()) {
      link.emplace(options.linkPath, terminal.SlavePath());
    }
    const std::string portPath = options.linkPath.empty() ? terminal.SlavePath() : options.linkPath;
    std::optional<PortRegistration> registration;
    try {
      registration.emplace(deviceName, portPath);
    } catch (const kr4::UnsafeRegistryError& refusal) {
      // Another user's folder must not be written into; the port still works when named.
      std::cerr << "kr4-sim: " << refusal.what() << ": the port is not registered, give its path to "
                << "the configurator (--port " << portPath << ")\n";
    }
    std::cout << portPath << std::endl;

    Controller controller(options.controller);
    SimulatorLoop loop(controller, terminal.MasterFd(), signals.Fd(),
                       LineSettings{.pace = options.controller.faults.pace,
                                    .adapter = options.adapter,
                                    .statusInterval = options.statusInterval,
                                    .imageOut = options.imageOut,
                                    .verbose = options.verbose});
    loop.Run();
    return 0;
  } catch (const StatusScriptError& error) {
    std::cerr << "kr4-sim: " << error.what() << '\n';
    return 2;
  } catch (const UsageError& error) {
    std::cerr << "kr4-sim: " << error.what() << "\n\n" << SimUsage();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "kr4-sim: " << error.what() << '\n';
    return 1;
  }
}

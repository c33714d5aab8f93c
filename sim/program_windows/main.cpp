// kr4-sim for Windows: the simulated KR-4 controller on a COM port, for trying the
// configurator without a controller.

#include <exception>
#include <iostream>

#include "com_port.h"
#include "com_port_loop.h"
#include "com_port_options.h"
#include "console_stop.h"

int main(int argc, char** argv) {
  using namespace kr4::sim;
  try {
    const ComPortSimOptions options = ParseComPortSimOptions(argc, argv);
    if (options.sim.showHelp) {
      std::cout << ComPortSimUsage();
      return 0;
    }
    // Declared before the port, so a window being closed waits until the port is closed again.
    ConsoleStop stop;
    ComPort port(options.portName);
    std::cout << options.portName << std::endl;

    Controller controller(options.sim.controller);
    ComPortLoop loop(controller, port, stop,
                     LineSettings{.pace = options.sim.controller.faults.pace,
                                  .adapter = options.sim.adapter,
                                  .statusInterval = options.sim.statusInterval,
                                  .imageOut = options.sim.imageOut,
                                  .verbose = options.sim.verbose});
    loop.Run();
    return 0;
  } catch (const StatusScriptError& error) {
    std::cerr << "kr4-sim: " << error.what() << '\n';
    return 2;
  } catch (const UsageError& error) {
    std::cerr << "kr4-sim: " << error.what() << "\n\n" << ComPortSimUsage();
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "kr4-sim: " << error.what() << '\n';
    return 1;
  }
}

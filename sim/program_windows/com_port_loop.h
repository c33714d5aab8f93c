#pragma once

#include "com_port.h"
#include "console_stop.h"
#include "core/controller.h"
#include "core/paced_line.h"

namespace kr4::sim {

// Connects the controller to a COM port through a PacedLine and ends when the console asks it
// to stop. Between events it waits in ReadFile (for at most ComPort::kReadWaitMs) or, when a
// deadline comes sooner and nothing is waiting on the port, in Sleep.
class ComPortLoop {
 public:
  ComPortLoop(Controller& controller, ComPort& port, const ConsoleStop& stop, const LineSettings& settings);

  // Returns when a stop has been requested. Throws std::system_error on a port failure.
  void Run();

 private:
  void WaitForPortOrDeadline();

  ComPort& port_;
  const ConsoleStop& stop_;
  bool needsFineTimer_;
  PacedLine line_;
};

}  // namespace kr4::sim

#pragma once

#include "common/bytes.h"
#include "core/controller.h"
#include "core/paced_line.h"

namespace kr4::sim {

// Connects the controller to the pseudo-terminal's master side through a PacedLine and ends
// when a signal arrives. It sleeps in ppoll between input and the line's deadlines.
class SimulatorLoop {
 public:
  SimulatorLoop(Controller& controller, int lineFd, int signalFd, const LineSettings& settings);

  // Returns when a watched signal has arrived. Throws std::system_error on a line failure.
  void Run();

 private:
  Bytes ReadLine();
  // Writes what the pseudo-terminal takes now; returns how many bytes that was.
  std::size_t WriteLine(const Bytes& bytes);

  int lineFd_;
  int signalFd_;
  PacedLine line_;
};

}  // namespace kr4::sim

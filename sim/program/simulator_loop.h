#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "core/controller.h"
#include "link/bytes.h"

namespace kr4::sim {

struct LoopSettings {
  bool pace = false;
  std::chrono::milliseconds statusInterval{0};
  std::string imageOut;
  bool verbose = false;
};

// Connects the controller to the line: reads requests from the pseudo-terminal's master side,
// writes the controller's answers back chunk by chunk, keeps wire time when pacing, and ends
// when a signal arrives. It sleeps in ppoll between events and deadlines.
class SimulatorLoop {
 public:
  SimulatorLoop(Controller& controller, int lineFd, int signalFd, LoopSettings settings);

  // Returns when a watched signal has arrived. Throws std::system_error on a line failure.
  void Run();

 private:
  using Clock = std::chrono::steady_clock;

  // Bytes read from the line, held until they could have arrived at 4800 baud.
  struct Arrival {
    Bytes bytes;
    Clock::time_point due;
  };

  void ReadLine(Clock::time_point now);
  void DeliverDueBytes(Clock::time_point now);
  void WriteAnswers(Clock::time_point now);
  void WriteUnwritten();
  void SaveNewFirmwareImage();
  std::optional<Clock::time_point> NextDeadline() const;

  Controller& controller_;
  int lineFd_;
  int signalFd_;
  LoopSettings settings_;

  std::deque<Arrival> arrivals_;
  Clock::time_point receiveLineFreeAt_{};
  Clock::time_point sendLineFreeAt_{};
  Bytes unwritten_;
  std::optional<Clock::time_point> quietDeadline_;
  Clock::time_point nextStatusStep_{};
  unsigned firmwareUpdatesSaved_ = 0;
};

}  // namespace kr4::sim

#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "com_port.h"
#include "console_stop.h"
#include "core/controller.h"
#include "link/bytes.h"

namespace kr4::sim {

struct ComPortLoopSettings {
  bool pace = false;
  std::chrono::milliseconds statusInterval{0};
  std::string imageOut;
  bool verbose = false;
};

// Connects the controller to a COM port: reads requests, writes the controller's answers back
// chunk by chunk, keeps wire time when pacing, and ends when the console asks it to stop.
// Between events it waits in ReadFile (for at most ComPort::kReadWaitMs) or, when a deadline
// comes sooner and nothing is waiting on the port, in Sleep.
//
// Pacing keeps both directions at 4800 baud, as the pseudo-terminal build does: a request
// reaches the controller only once its last byte could have arrived, and an answer goes out as
// its bytes would have crossed the line, so the far end sees a frame complete no earlier than
// a real line would deliver it. The next answer is taken only once the line is free again.
class ComPortLoop {
 public:
  ComPortLoop(Controller& controller, ComPort& port, const ConsoleStop& stop, ComPortLoopSettings settings);

  // Returns when a stop has been requested. Throws std::system_error on a port failure.
  void Run();

 private:
  using Clock = std::chrono::steady_clock;

  // Bytes read from the port, held until they could have arrived at 4800 baud.
  struct Arrival {
    Bytes bytes;
    Clock::time_point due;
  };

  void WaitForPortOrDeadline();
  void ReadPort();
  void DeliverDueBytes(Clock::time_point now);
  void WriteAnswers(Clock::time_point now);
  // Moves the bytes of the answer being sent that have crossed the line by now to unwritten_.
  void ReleaseArrivedBytes(Clock::time_point now);
  void WriteUnwritten();
  void SaveNewFirmwareImage();
  std::optional<Clock::time_point> NextDeadline() const;

  Controller& controller_;
  ComPort& port_;
  const ConsoleStop& stop_;
  ComPortLoopSettings settings_;

  std::deque<Arrival> arrivals_;
  Clock::time_point receiveLineFreeAt_{};
  // Pacing: the answer still on its way across the line, when its next byte has arrived, and
  // when the line's last byte so far has arrived (the line is free from then on).
  Bytes onTheLine_;
  Clock::time_point nextByteArrives_{};
  Clock::time_point sendLineFreeAt_{};
  // Bytes due at the far end that the port has not taken yet.
  Bytes unwritten_;
  std::optional<Clock::time_point> quietDeadline_;
  Clock::time_point nextStatusStep_{};
  unsigned firmwareUpdatesSaved_ = 0;
};

}  // namespace kr4::sim

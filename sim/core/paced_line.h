#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "core/adapter_buffer.h"
#include "core/controller.h"

namespace kr4::sim {

struct LineSettings {
  bool pace = false;
  // Answers reach the far end as a USB serial adapter hands them over; none: as they leave.
  std::optional<AdapterSettings> adapter;
  std::chrono::milliseconds statusInterval{0};
  // Where each firmware image the bootloader takes is written; none when empty.
  std::string imageOut;
  // Logs every request and answer on standard error.
  bool verbose = false;
};

// The controller's end of the line, whatever carries it (a pseudo-terminal, a COM port): it
// hands received bytes to the controller, steps the live status, drops a request left
// unfinished by a quiet line and writes the controller's answers out, chunk by chunk. The
// program's loop reads the line, calls Step and sleeps until NextDeadline or new input.
//
// Pacing keeps both directions at 4800 baud: a request reaches the controller only once its
// last byte could have arrived, and an answer goes out a byte at a time, each byte written when
// it would have crossed the line, so the far end sees a frame complete no earlier than a real
// line would deliver it. The next answer is taken only once the line is free again.
//
// With an adapter, the bytes go on to an AdapterBuffer instead of straight out, each when it
// has crossed the line (paced) or at once (not paced), and leave a group per write. Unpaced,
// answers are taken from the controller for as long as they still fit into the adapter's
// newest group, so answers ready together share it; paced, the line runs on while the adapter
// holds its group.
class PacedLine {
 public:
  using Clock = std::chrono::steady_clock;
  // Hands bytes to the line; returns how many it took, which may be fewer than all.
  using Writer = std::function<std::size_t(const Bytes&)>;

  PacedLine(Controller& controller, LineSettings settings, Writer write, Clock::time_point start);

  // Bytes the line has just brought in.
  void Received(Bytes bytes, Clock::time_point now);
  // Does everything that is due by now.
  void Step(Clock::time_point now);
  // When Step next has something to do, if not only on new input or a free line.
  std::optional<Clock::time_point> NextDeadline() const;
  // Answer bytes are due at the far end that the line has not taken yet.
  bool HasUnwritten() const { return !unwritten_.empty(); }

 private:
  // Bytes read from the line, held until they could have arrived at 4800 baud.
  struct Arrival {
    Bytes bytes;
    Clock::time_point due;
  };

  void DeliverDueBytes(Clock::time_point now);
  void WriteAnswers(Clock::time_point now);
  // Moves the bytes of the answer being sent that have crossed the line by now on, to the
  // adapter or to unwritten_.
  void ReleaseArrivedBytes(Clock::time_point now);
  // Writes the adapter's due groups one by one, each once the line has taken the one before.
  void WriteDueGroups(Clock::time_point now);
  void WriteUnwritten();
  void SaveNewFirmwareImage();

  Controller& controller_;
  LineSettings settings_;
  Writer write_;

  std::deque<Arrival> arrivals_;
  Clock::time_point receiveLineFreeAt_{};
  // When the last bytes handed to the controller had arrived.
  Clock::time_point lastArrival_{};
  // Pacing: the answer still on its way across the line, when its next byte has arrived, and
  // when the line's last byte so far has arrived (the line is free from then on).
  Bytes onTheLine_;
  Clock::time_point nextByteArrives_{};
  Clock::time_point sendLineFreeAt_{};
  // Bytes due at the far end that the line has not taken yet.
  Bytes unwritten_;
  std::optional<AdapterBuffer> adapter_;
  std::optional<Clock::time_point> quietDeadline_;
  Clock::time_point nextStatusStep_{};
  unsigned firmwareUpdatesSaved_ = 0;
};

}  // namespace kr4::sim

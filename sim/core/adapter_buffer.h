#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "common/bytes.h"

namespace kr4::sim {

struct AdapterSettings {
  // The most bytes one group holds (an FTDI-style adapter hands over up to 62 at once).
  std::size_t groupSize = 62;
  // How long a group waits for more bytes after its first one; zero hands it over at once.
  std::chrono::milliseconds latency{16};
};

// The host's side of the line as a USB serial adapter delivers it: bytes the adapter has
// received are held and handed over in groups, a group going out once it holds groupSize bytes
// or once latency has passed since its first byte, as the adapter's latency timer does. A byte
// that arrives at the very moment its group goes out still joins it while there is room. So one
// read on the host may hold the tail of one frame and the head of the next, or several frames.
class AdapterBuffer {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws std::invalid_argument for a group size of 0.
  explicit AdapterBuffer(AdapterSettings settings);

  // A byte that reached the adapter at `at`, no earlier than the bytes added before it.
  void Add(std::uint8_t byte, Clock::time_point at);
  void Add(const Bytes& bytes, Clock::time_point at);

  // The oldest group, if it is due by now; groups are taken in the order they formed.
  std::optional<Bytes> TakeDueGroup(Clock::time_point now);
  // When the oldest group is due; none while nothing is held.
  std::optional<Clock::time_point> NextDue() const;
  // Whether bytes added at `at` would begin a new group: the newest one is full or has gone
  // out by then. False while nothing is held.
  bool NewestGroupClosedBy(Clock::time_point at) const;

 private:
  struct Group {
    Bytes bytes;
    Clock::time_point due;
  };

  AdapterSettings settings_;
  std::deque<Group> groups_;
};

}  // namespace kr4::sim

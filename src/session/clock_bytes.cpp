/*
 * Packs a clock time into six raw bytes; the year loses its century, so 2024 goes out as 24.
 */
#include "session/clock_bytes.h"

#include <cstdint>

namespace kr4 {

Bytes ClockBytes(const ClockTime& time) {
  auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
  return {byte(time.year % 100), byte(time.month),  byte(time.day),
          byte(time.hour),       byte(time.minute), byte(time.second)};
}

}  // namespace kr4

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "link/bytes.h"
#include "session/rgb.h"

namespace kr4 {

// One line of the history view, with the colour it is shown in.
struct HistoryLine {
  std::string text;  // UTF-8
  Rgb colour;

  friend bool operator==(const HistoryLine&, const HistoryLine&) = default;
};

// A log entry: year - 2000, EventCode (high nibble) with month (low nibble), day, hour,
// minute, second, and the temperature reading, little-endian.
constexpr std::size_t kHistoryRecordSize = 8;

// A shorter reply is not an entry at all: it gives no line and does not move the gauge.
bool IsHistoryRecordComplete(const Bytes& payload);

// The entry's line, or nothing when its EventCode has no line (or the payload is incomplete).
std::optional<HistoryLine> DecodeHistoryRecord(const Bytes& payload);

// The temperature text of a reading: " +23,2", " -0,2"; a whole part of 127 is written
// "127,4", without the blank and the sign.
std::string FormatRecordTemperature(std::uint16_t reading);

// The line that closes a complete download.
HistoryLine HistoryEndLine();

}  // namespace kr4

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/rgb.h"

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

// The entry's date and time as the controller's bytes give them: nothing checks them, so a
// month of 15 or a minute of 255 stays what it is.
struct HistoryTime {
  int year = 2000;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const HistoryTime&, const HistoryTime&) = default;
};

// What the chart marks an event as; the view shows the same events in the same colours.
enum class HistoryMark {
  kNone,            // cyclic readings, start, GSM link
  kAlarm,           // high temperature, lost mains, discharged battery (red)
  kReturn,          // back to normal, mains back, battery charged (green)
  kLowTemperature,  // low temperature alarm (blue)
};

// An entry decoded once: the view's line, the CSV file and the chart all come from it.
struct HistoryEntry {
  HistoryTime time;
  std::uint8_t eventCode = 0;
  std::string eventName;  // UTF-8, without the view's blanks: "Alarm!, Wysoka temperatura"
  // Tenths of a degree, for the events that carry a reading; nothing for the others.
  std::optional<std::int32_t> temperatureTenths;
  Rgb colour;
  HistoryMark mark = HistoryMark::kNone;

  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// A shorter reply is not an entry at all: it gives no line and does not move the gauge.
bool IsHistoryRecordComplete(const Bytes& payload);

// The entry, or nothing when its EventCode has no line (or the payload is incomplete).
std::optional<HistoryEntry> DecodeHistoryEntry(const Bytes& payload);

// The line in the view of an entry that DecodeHistoryEntry gave. A reading follows the label as
// " +23,2" or " -0,2"; a whole part of 127 is written "127,4", without the blank and the sign.
HistoryLine HistoryViewLine(const HistoryEntry& entry);

// Tenths of a degree of a reading.
std::int32_t RecordTemperatureTenths(std::uint16_t reading);

// The line that closes a complete download.
HistoryLine HistoryEndLine();

}  // namespace kr4

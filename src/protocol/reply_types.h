#pragma once

#include <cstdint>

namespace kr4 {

// What a reply frame is, by its type byte. Every handler of replies is chosen by these names,
// never by the bare numbers.
enum class ReplyType {
  kLogin,           // 1: "T" for an accepted code, and the firmware version
  kStatus,          // 80: the live status
  kParameter,       // 4, 6, ...: one configuration parameter read back
  kHistoryHeader,   // 73: the log's date, time and size
  kHistoryEntry,    // 71: one log entry
  kHistoryEnd,      // 70: the log is complete
  kHistoryStopped,  // 75: the controller stopped sending the log
  kOther,           // acknowledgements and anything nobody shows
};

ReplyType ReplyTypeOf(std::uint8_t code);

}  // namespace kr4

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/clock_time.h"

namespace kr4 {

// The reply that opens a download carries the number of log bytes, little-endian.
constexpr std::size_t kHistoryHeaderSize = 2;
// The most log bytes the view counts: 4095 entries of 8 bytes.
constexpr std::uint16_t kMaxHistoryBytes = 32760;

// The five black lines that open the history view, and the gauge maximum in log bytes.
struct HistoryHeader {
  std::array<std::string, 5> lines;  // UTF-8
  std::uint16_t gaugeMaximum = 0;
};

// Nothing for a payload shorter than two bytes. now is the PC's local date and time.
std::optional<HistoryHeader> DecodeHistoryHeader(const Bytes& payload, const ClockTime& now);

}  // namespace kr4

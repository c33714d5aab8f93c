/*
 * Derives the entry count shown in the opening lines and the gauge maximum from one capped byte
 * count, so the two cannot disagree.
 */
#include "history/history_header.h"

#include <algorithm>

#include "text/zero_padded.h"

namespace kr4 {

namespace {

constexpr std::size_t kHistoryRecordBytes = 8;
constexpr std::size_t kRuleLength = 73;

}  // namespace

std::optional<HistoryHeader> DecodeHistoryHeader(const Bytes& payload, const ClockTime& now) {
  if (payload.size() < kHistoryHeaderSize) {
    return std::nullopt;
  }
  // Bytes 0x20 0x03 give 0x0320, 800 log bytes, shown as 100 entries; a count of 65535 is cut to
  // 32760, shown as 4095.
  const auto historyBytes = static_cast<std::uint16_t>(payload[0] | (payload[1] << 8));
  const std::uint16_t counted = std::min(historyBytes, kMaxHistoryBytes);
  HistoryHeader header;
  header.lines = {
      " Wydruk zdarzeń z dnia :  " + ZeroPadded(now.year, 4) + "-" + ZeroPadded(now.month, 2) + "-" +
          ZeroPadded(now.day, 2),
      " Godzina wydruku zdarzeń : " + ZeroPadded(now.hour, 2) + ":" + ZeroPadded(now.minute, 2) + ":" +
          ZeroPadded(now.second, 2),
      " " + std::to_string(counted / kHistoryRecordBytes) + " zdarzeń w pamięci",
      " " + std::string(kRuleLength, '*'),
      " ",
  };
  header.gaugeMaximum = counted;
  return header;
}

}  // namespace kr4

#include "core/history_log.h"

#include <chrono>
#include <stdexcept>

namespace kr4::sim {

namespace {

// Event codes in the order they recur after the start: mostly temperature records (4).
constexpr std::array<std::uint8_t, 16> kEventCycle = {4, 4, 7, 8, 4, 9, 4, 10, 4, 11, 12, 4, 13, 12, 4, 4};
constexpr std::uint8_t kDeviceStart = 5;
constexpr std::uint8_t kGsmLink = 6;

std::uint8_t EventCodeAt(std::size_t index) {
  if (index == 0) {
    return kDeviceStart;
  }
  if (index == 1) {
    return kGsmLink;
  }
  return kEventCycle[(index - 2) % kEventCycle.size()];
}

// Readings from about −1 to +22 degrees, so records land on both sides of the alarm limits.
std::uint16_t ReadingAt(std::size_t index) { return static_cast<std::uint16_t>(200 + (index * 37) % 100); }

HistoryEntry EntryAt(std::size_t index) {
  using namespace std::chrono;
  const sys_days firstDay = year{2024} / January / 1;
  // An odd spacing, so every field of the time stamp changes.
  const seconds spacing = minutes{47} + seconds{13};
  const sys_seconds stamp = sys_seconds{firstDay} + spacing * static_cast<long long>(index);
  const sys_days day = floor<days>(stamp);
  const year_month_day date{day};
  const hh_mm_ss time{stamp - day};
  const std::uint16_t reading = ReadingAt(index);
  return HistoryEntry{
      static_cast<std::uint8_t>(static_cast<int>(date.year()) - 2000),
      static_cast<std::uint8_t>(static_cast<unsigned>(date.month()) | EventCodeAt(index) << 4),
      static_cast<std::uint8_t>(static_cast<unsigned>(date.day())),
      static_cast<std::uint8_t>(time.hours().count()),
      static_cast<std::uint8_t>(time.minutes().count()),
      static_cast<std::uint8_t>(time.seconds().count()),
      static_cast<std::uint8_t>(reading & 0xFF),
      static_cast<std::uint8_t>(reading >> 8),
  };
}

}  // namespace

std::vector<HistoryEntry> GenerateHistory(std::size_t entries) {
  if (entries > kMaxHistoryEntries) {
    throw std::invalid_argument("a history holds at most " + std::to_string(kMaxHistoryEntries) + " entries");
  }
  std::vector<HistoryEntry> log;
  log.reserve(entries);
  for (std::size_t index = 0; index < entries; ++index) {
    log.push_back(EntryAt(index));
  }
  return log;
}

}  // namespace kr4::sim

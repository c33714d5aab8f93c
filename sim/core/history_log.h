#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kr4::sim {

// One log entry as it goes on the line: year − 2000, month | EventCode << 4, day, hour,
// minute, second, temperature reading (little-endian).
using HistoryEntry = std::array<std::uint8_t, 8>;

// The history header counts 8 bytes per entry in 16 bits.
constexpr std::size_t kMaxHistoryEntries = 0xFFFF / 8;

// A log of the given length (at most kMaxHistoryEntries): a device start and a GSM link,
// then temperature records mixed with mains, battery and temperature events, 47 min 13 s
// apart on valid dates from 2024-01-01 on. The same count always gives the same log.
std::vector<HistoryEntry> GenerateHistory(std::size_t entries);

}  // namespace kr4::sim

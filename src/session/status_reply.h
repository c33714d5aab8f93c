#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/bytes.h"
#include "common/rgb.h"

namespace kr4 {

// Bits 0-1 of the status reply's flags byte.
enum class TemperatureState : std::uint8_t { kNone = 0, kLow = 1, kHigh = 2, kNormal = 3 };

// The payload of a type-80 reply, the live status of the controller.
// The signal byte when the modem gives no reading.
inline constexpr std::uint8_t kNoSignalReading = 99;

struct StatusReply {
  TemperatureState temperatureState = TemperatureState::kNone;
  std::uint8_t eventsWaiting = 0;  // bit 7 of the wire byte cleared
  std::uint8_t modemStage = 0;
  std::uint8_t signal = 0;  // 99: no reading
  std::uint8_t smsUsed = 0;
  std::uint8_t callsUsed = 0;
  std::uint16_t temperatureWord = 0;
  std::uint16_t supplyWord = 0;
  std::uint16_t batteryWord = 0;

  friend bool operator==(const StatusReply&, const StatusReply&) = default;
};

inline constexpr std::size_t kStatusReplySize = 12;

// Nothing when the payload is shorter than a status reply; bytes beyond it are ignored.
std::optional<StatusReply> DecodeStatusReply(const Bytes& payload);

// Background of the live temperature field; nothing for kNone, which leaves it as it was.
std::optional<Rgb> TemperatureStateColour(TemperatureState state);

}  // namespace kr4

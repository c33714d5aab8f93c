#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/status_reply.h"

namespace kr4 {

// What changed between two status replies of a session, as the operator reads it.
enum class StatusChangeKind : std::uint8_t {
  kSupplyLost,
  kSupplyBack,
  kBatteryLow,
  kBatteryBack,
  kTemperatureState,
  kSmsSent,
  kCallMade,
  kEventsRose,
  kEventsFell,
  kModemStage,
  kSignalLost,
  kSignalBack,
};

struct StatusChange {
  StatusChangeKind kind;
  std::string text;  // UTF-8, Polish, with the values as the window shows them
};

// The daily limits beside the counters, where the face knows them (read or set); the SMS sent
// then reads "n z limit".
struct DailyLimits {
  std::optional<int> sms;
  std::optional<int> calls;
};

// The changes `after` shows against `before`, in a fixed order. The supply and the battery
// change at the limits the window colours by; the modem stage only when its text does (the
// window shows nothing else of it). A counter that falls was zeroed (midnight, or by a
// command): only what it counts past zero is new.
std::vector<StatusChange> StatusChanges(const StatusReply& before, const StatusReply& after,
                                        const DailyLimits& limits);

}  // namespace kr4

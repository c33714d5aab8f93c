#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kr4::sim {

// The fields of the status reply a script can set.
enum class StatusField {
  kTemperatureState,  // bits 0-1 of byte 0
  kBatteryMissing,    // bit 2 of byte 0
  kSupplyMissing,     // bit 3 of byte 0
  kEventsWaiting,
  kModemStage,
  kSignal,
  kSmsUsed,
  kCallsUsed,
  kTemperature,
  kSupply,
  kBattery,
};

// One field taking a value at a status request: the request's number counts the status
// requests the controller has taken, 1 the first, so a test does not depend on time or load.
struct StatusChange {
  unsigned long poll = 0;
  StatusField field = StatusField::kSupply;
  unsigned value = 0;
  // The value is added to the field's current one (a counter going up) instead of replacing it.
  bool added = false;

  bool operator==(const StatusChange&) const = default;
};

// The changes in the order they take effect.
using StatusScript = std::vector<StatusChange>;

constexpr std::size_t kMaxStatusScriptLine = 200;
constexpr std::size_t kMaxStatusScriptBytes = 1'000'000;

// A script that cannot be used; the text names the line and says why.
class StatusScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads lines such as "12 supply=205 supply-missing=1" or "20 sms=+1": the number of the
// status request, then the fields that its reply and every later one carry. Blank lines and
// whatever follows "#" are skipped; the requests' numbers do not go down from line to line.
// Throws StatusScriptError.
StatusScript ParseStatusScript(std::string_view text);

}  // namespace kr4::sim

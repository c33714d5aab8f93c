/*
 * Produces the 12-byte status payload from values that drift a little with each step, unless a
 * script has fixed them. Step moves the counters and the temperature, Apply puts scripted values
 * in place, and ReplyPayload reads the result without changing it. Most live fields are worked out
 * from the step count alone, so equal runs give equal replies.
 */
#include "core/live_status.h"

#include <algorithm>
#include <array>

namespace kr4::sim {

namespace {

// Modem stages in the order a powered-up modem passes them; after the last it stays
// connected, showing 19 and 20 in turn.
constexpr std::array<std::uint8_t, 10> kModemStartStages = {0, 3, 7, 9, 11, 12, 13, 15, 17, 19};
constexpr std::uint8_t kStageReadingSignal = 17;
constexpr std::uint8_t kNoSignalReading = 99;
// Readings 220 to 250 are about +3.7 to +11.0 degrees: across both default limits.
constexpr std::uint16_t kCoolestReading = 220;
// Step turns round on exact equality with these two bounds, so an unscripted reading must start
// between them.
constexpr std::uint16_t kWarmestReading = 250;
// Holds for counters that move on their own; scripted ones may reach 255.
constexpr std::uint8_t kMaxCounter = 99;

// The three states fit in the lowest two bits, leaving the bits below free to be combined with
// them.
constexpr std::uint8_t kLowAlarm = 1;
constexpr std::uint8_t kHighAlarm = 2;
constexpr std::uint8_t kNormal = 3;
constexpr std::uint8_t kBatteryMissingBit = 0x04;
constexpr std::uint8_t kSupplyMissingBit = 0x08;

// Works in tenths of a degree: reading 220 gives 537 − 500 = 37, or 3.7 degrees. Limit codes are
// whole degrees plus 128, so 133 means 5 degrees and 220 is then a low alarm. A temperature equal
// to a limit is normal.
std::uint8_t TemperatureState(std::uint16_t reading, std::uint8_t lowLimitCode, std::uint8_t highLimitCode) {
  const int tenths = static_cast<int>(reading) * 2500 / 1024 - 500;
  if (tenths < (lowLimitCode - 128) * 10) {
    return kLowAlarm;
  }
  if (tenths > (highLimitCode - 128) * 10) {
    return kHighAlarm;
  }
  return kNormal;
}

// Adds to the count or replaces it. 250 plus 10 stops at 255, where a bare cast would wrap to 4.
std::uint8_t Counted(std::uint8_t current, const StatusChange& change) {
  const unsigned value = change.added ? current + change.value : change.value;
  return static_cast<std::uint8_t>(std::min(value, 255U));
}

}  // namespace

std::uint8_t LiveStatus::ModemStage() const {
  if (scriptedStage_) {
    return *scriptedStage_;
  }
  if (modemSteps_ < kModemStartStages.size()) {
    return kModemStartStages[modemSteps_];
  }
  // Steps 9 and 10 both show 19, the first from the table and the second from here; step 11 shows
  // 20.
  return (modemSteps_ - kModemStartStages.size()) % 2 == 0 ? 19 : 20;
}

Bytes LiveStatus::ReplyPayload(std::uint8_t lowLimitCode, std::uint8_t highLimitCode) const {
  const std::uint8_t stage = ModemStage();
  // Runs through 14 to 18 once the stage reaches 17. A scripted stage counts here too, so
  // scripting the stage alone also changes the signal.
  const std::uint8_t signal = scriptedSignal_.value_or(
      stage >= kStageReadingSignal ? static_cast<std::uint8_t>(14 + steps_ % 5) : kNoSignalReading);
  // Four steps each at 0, 1 and 2, then round again.
  const std::uint8_t eventsWaiting = scriptedEvents_.value_or(static_cast<std::uint8_t>(steps_ / 4 % 3));
  const std::uint16_t supply = scriptedSupply_.value_or(static_cast<std::uint16_t>(264 + steps_ % 3));
  const std::uint16_t battery = scriptedBattery_.value_or(static_cast<std::uint16_t>(220 + steps_ % 4));
  // A scripted state replaces the comparison with the limits, but the two missing-supply bits are
  // still added.
  const std::uint8_t flags = static_cast<std::uint8_t>(
      scriptedState_.value_or(TemperatureState(temperatureReading_, lowLimitCode, highLimitCode)) |
      (batteryMissing_ ? kBatteryMissingBit : 0) | (supplyMissing_ ? kSupplyMissingBit : 0));
  // Words go low byte first: a supply of 264 is sent as 08 01.
  return Bytes{
      flags,
      eventsWaiting,
      stage,
      signal,
      smsUsed_,
      callsUsed_,
      static_cast<std::uint8_t>(temperatureReading_ & 0xFF),
      static_cast<std::uint8_t>(temperatureReading_ >> 8),
      static_cast<std::uint8_t>(supply & 0xFF),
      static_cast<std::uint8_t>(supply >> 8),
      static_cast<std::uint8_t>(battery & 0xFF),
      static_cast<std::uint8_t>(battery >> 8),
  };
}

void LiveStatus::Step() {
  ++steps_;
  ++modemSteps_;
  if (!temperatureScripted_) {
    // The direction is settled before the move, so 250 is shown for one step and followed by 249.
    if (temperatureReading_ == kWarmestReading) {
      warming_ = false;
    } else if (temperatureReading_ == kCoolestReading) {
      warming_ = true;
    }
    temperatureReading_ =
        static_cast<std::uint16_t>(warming_ ? temperatureReading_ + 1 : temperatureReading_ - 1);
  }
  // Due on steps 8, 16 and so on, counted from the start and not from the last zeroing.
  if (!smsScripted_ && steps_ % 8 == 0 && smsUsed_ < kMaxCounter) {
    ++smsUsed_;
  }
  if (!callsScripted_ && steps_ % 16 == 0 && callsUsed_ < kMaxCounter) {
    ++callsUsed_;
  }
}

// Sends the modem back to its first stage; the other values run on, and a scripted stage still
// hides the restart.
void LiveStatus::Restart() { modemSteps_ = 0; }

// Scripted counters are cleared too, but stay under the script and do not start counting on their
// own.
void LiveStatus::ZeroCounters() {
  smsUsed_ = 0;
  callsUsed_ = 0;
}

void LiveStatus::Apply(const StatusChange& change) {
  // Keeps the low 8 bits, so 300 becomes 44. The two missing flags test the full value instead.
  const auto byte = static_cast<std::uint8_t>(change.value);
  const auto word = static_cast<std::uint16_t>(change.value);
  switch (change.field) {
    case StatusField::kTemperatureState:
      scriptedState_ = byte;
      return;
    case StatusField::kBatteryMissing:
      batteryMissing_ = change.value != 0;
      return;
    case StatusField::kSupplyMissing:
      supplyMissing_ = change.value != 0;
      return;
    case StatusField::kEventsWaiting:
      scriptedEvents_ = byte;
      return;
    case StatusField::kModemStage:
      scriptedStage_ = byte;
      return;
    case StatusField::kSignal:
      scriptedSignal_ = byte;
      return;
    case StatusField::kSmsUsed:
      smsUsed_ = Counted(smsUsed_, change);
      // From here on Step leaves this counter alone.
      smsScripted_ = true;
      return;
    case StatusField::kCallsUsed:
      callsUsed_ = Counted(callsUsed_, change);
      callsScripted_ = true;
      return;
    case StatusField::kTemperature:
      temperatureReading_ = word;
      temperatureScripted_ = true;
      return;
    case StatusField::kSupply:
      scriptedSupply_ = word;
      return;
    case StatusField::kBattery:
      scriptedBattery_ = word;
      return;
  }
}

}  // namespace kr4::sim

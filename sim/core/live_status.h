#pragma once

#include <cstdint>
#include <optional>

#include "common/bytes.h"
#include "core/status_script.h"

namespace kr4::sim {

// The controller's live state as the status reply shows it. Each Step moves it on: the GSM
// modem works through its stages to "connected" (19 and 20), the temperature swings across
// the default alarm limits and back, voltages and signal wobble, SMS and calls get used.
// A scripted field keeps the value it was given instead.
class LiveStatus {
 public:
  // The 12-byte status reply. The temperature state is judged against the alarm limits,
  // given as the controller's threshold codes (degrees + 128).
  Bytes ReplyPayload(std::uint8_t lowLimitCode, std::uint8_t highLimitCode) const;
  void Step();
  // After a restart the modem starts from its first stage again.
  void Restart();
  void ZeroCounters();
  // The field takes the value and keeps it from now on; a counter still goes to zero with
  // ZeroCounters.
  void Apply(const StatusChange& change);

  std::uint8_t ModemStage() const;
  std::uint8_t SmsUsed() const { return smsUsed_; }
  std::uint8_t CallsUsed() const { return callsUsed_; }

 private:
  unsigned steps_ = 0;
  unsigned modemSteps_ = 0;
  std::uint16_t temperatureReading_ = 235;
  bool warming_ = true;
  std::uint8_t smsUsed_ = 0;
  std::uint8_t callsUsed_ = 0;

  std::optional<std::uint8_t> scriptedState_;
  bool batteryMissing_ = false;
  bool supplyMissing_ = false;
  std::optional<std::uint8_t> scriptedEvents_;
  std::optional<std::uint8_t> scriptedStage_;
  std::optional<std::uint8_t> scriptedSignal_;
  std::optional<std::uint16_t> scriptedSupply_;
  std::optional<std::uint16_t> scriptedBattery_;
  bool temperatureScripted_ = false;
  bool smsScripted_ = false;
  bool callsScripted_ = false;
};

}  // namespace kr4::sim

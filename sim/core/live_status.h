#pragma once

#include <cstdint>

#include "common/bytes.h"

namespace kr4::sim {

// The controller's live state as the status reply shows it. Each Step moves it on: the GSM
// modem works through its stages to "connected" (19 and 20), the temperature swings across
// the default alarm limits and back, voltages and signal wobble, SMS and calls get used.
class LiveStatus {
 public:
  // The 12-byte status reply. The temperature state is judged against the alarm limits,
  // given as the controller's threshold codes (degrees + 128).
  Bytes ReplyPayload(std::uint8_t lowLimitCode, std::uint8_t highLimitCode) const;
  void Step();
  // After a restart the modem starts from its first stage again.
  void Restart();
  void ZeroCounters();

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
};

}  // namespace kr4::sim

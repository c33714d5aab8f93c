#include "session/status_text.h"

#include <algorithm>
#include <cstdlib>

namespace kr4 {

std::optional<std::string> FormatFirmwareVersion(std::uint8_t versionCharacter) {
  if (versionCharacter < '0') {
    return std::nullopt;
  }
  const int n = versionCharacter - '0';
  // Every ten characters above '0' raise the major number, which starts at 1: '5' gives 1.5 and
  // ';' (n = 11) gives 2.1.
  return "KR-4 v " + std::to_string(n / 10 + 1) + "." + std::to_string(n % 10);
}

std::optional<std::string> FirmwareVersionFromLoginReply(const Bytes& payload) {
  if (payload.size() < 2) {
    return std::nullopt;
  }
  return FormatFirmwareVersion(payload[1]);
}

std::string ModemStageText(std::uint8_t stage) {
  // The tests run upwards, so an upper bound is enough to close a range; stage 18 matches none and
  // gets the empty text.
  if (stage <= 2) return "Załączenie modemu GSM";
  if (stage <= 6) return "Wykrywanie modemu GSM";
  if (stage <= 8) return "Sprawdzenie karty SIM";
  if (stage <= 10) return "Wprowadzanie PIN";
  if (stage == 11) return "Logowanie do sieci GSM";
  if (stage == 12) return "Kasowanie SMS";
  if (stage <= 14) return "Konfiguracja SMS";
  if (stage <= 16) return "Zapis SMSC";
  if (stage == 17) return "Odczyt poziomu RSSI";
  if (stage == 19 || stage == 20) return "Połączony z siecią GSM";
  if (stage == 100) return "RESET modemu GSM";
  return "";
}

int SignalGaugeValue(std::uint8_t signal) {
  constexpr std::uint8_t kNoReading = 99;
  // Tested before the clamp, which would otherwise turn 99 into a full gauge.
  if (signal == kNoReading) {
    return 0;
  }
  return std::min<int>(signal, kSignalGaugeMaximum);
}

namespace {

// "+" or "-", whole units, a comma, one decimal.
std::string FormatSignedTenths(int tenths) {
  // The sign is written separately because -2 / 10 is 0 and would lose the minus; -2 must read
  // "-0,2".
  const char* sign = tenths >= 0 ? "+" : "-";
  const int magnitude = std::abs(tenths);
  return sign + std::to_string(magnitude / 10) + "," + std::to_string(magnitude % 10);
}

}  // namespace

int LiveTemperatureTenths(std::uint16_t word) {
  return static_cast<int>(static_cast<long>(word) * 2500 / 1024) - 500;
}

int VoltageTenths(std::uint16_t word) { return static_cast<int>(static_cast<long>(word) * 1885 / 10000); }

std::string FormatLiveTemperature(std::uint16_t word) { return FormatSignedTenths(LiveTemperatureTenths(word)); }

std::string FormatVoltage(std::uint16_t word) {
  // Never negative, so the sign is always "+".
  return FormatSignedTenths(VoltageTenths(word)) + "V";
}

Rgb SupplyVoltageColour(std::uint16_t word) {
  // The raw word decides, not the shown text: 210 and 211 both read "+3,9V", but 210 is red and
  // 211 lime.
  return word >= kSupplyLimeMinimumWord ? colour::kLime : colour::kRed;
}

Rgb BatteryVoltageColour(std::uint16_t word) {
  return word >= kBatteryLimeMinimumWord ? colour::kLime : colour::kRed;
}

std::string EventsWaitingText(std::uint8_t events) { return "Zd: " + std::to_string(events); }

std::string UsedOfLimitText(std::uint8_t used) { return std::to_string(used) + " z"; }

}  // namespace kr4

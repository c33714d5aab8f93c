#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/bytes.h"
#include "common/rgb.h"

namespace kr4 {

// Every text here is UTF-8.

// "KR-4 v 1.0" for '0', "KR-4 v 2.0" for ':'; nothing below '0' (the label then stays as it was).
std::optional<std::string> FormatFirmwareVersion(std::uint8_t versionCharacter);

// The version from a type-1 reply (byte 1); nothing when the byte is missing or below '0'.
std::optional<std::string> FirmwareVersionFromLoginReply(const Bytes& payload);

// Status bar text for the GSM modem stage; empty for stages without a text.
std::string ModemStageText(std::uint8_t stage);

inline constexpr int kSignalGaugeMaximum = 20;
// Gauge position 0 to 20; 99 (no reading) gives an empty gauge.
int SignalGaugeValue(std::uint8_t signal);

// The live temperature in tenths of a degree, and a voltage in tenths of a volt, as the
// texts below show them rounded.
int LiveTemperatureTenths(std::uint16_t word);
int VoltageTenths(std::uint16_t word);

// Tenths of a degree with a comma and an explicit sign, e.g. "+24,9", "-0,2"; no unit.
std::string FormatLiveTemperature(std::uint16_t word);

// Tenths of a volt, always with "+", e.g. "+3,9V"; supply and battery use the same formula.
std::string FormatVoltage(std::uint16_t word);

// Voltage words from which the field is lime; below them it is red.
inline constexpr std::uint16_t kSupplyLimeMinimumWord = 211;
inline constexpr std::uint16_t kBatteryLimeMinimumWord = 184;
Rgb SupplyVoltageColour(std::uint16_t word);
Rgb BatteryVoltageColour(std::uint16_t word);

// "Zd: 5": events waiting.
std::string EventsWaitingText(std::uint8_t events);
// "3 z": used of a daily limit, the limit field follows the label.
std::string UsedOfLimitText(std::uint8_t used);

}  // namespace kr4

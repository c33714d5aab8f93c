#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/rgb.h"
#include "config/exit_rules.h"
#include "config/key_filters.h"

namespace kr4 {

// How a parameter's value travels in its read reply and its write request.
enum class ParameterKind {
  kText,            // Windows-1250 text; a reply ends it with a zero byte
  kSmsLimit,        // one byte: limit in bits 0-6, SMS filter in bit 7
  kTempThresholds,  // two bytes: TempMinCode, TempMaxCode
  kTempCorrection,  // one byte: TempCorrectionCode
  kNumberByte,      // one byte: a field's decimal number
  kFlag,            // one byte: 1 ticked, 0 not; any non-zero reads as ticked
};

// The item of a configuration file that keeps a parameter: the member of ConfigurationRecord
// named alike (kTempCodes: tempMinCode and tempMaxCode).
enum class RecordItem {
  kSimPin,
  kSmsCentre,
  kTelephone1,
  kTelephone2,
  kTelephone3,
  kTelephone4,
  kSupplyLostText,
  kTemperatureHighText,
  kSupplyBackText,
  kTemperatureLowText,
  kTemperatureNormalText,
  kStatusQueryWord,
  kSmsLimit,
  kTempCodes,
  kTempCorrectionCode,
  kLogIntervalMinutes,
  kBatteryDischargedText,
  kBatteryChargedText,
  kCallOnTemperatureAlarm,
  kCallLimit,
};

// The values a number field may hold.
struct NumberRange {
  int min = 0;
  int max = 0;
};

// One of the controller's 20 configuration parameters.
struct Parameter {
  int row;                         // 1 to 20, the order of reads and writes
  std::string_view control;        // objectName of the control that shows it
  std::string_view secondControl;  // BoxFiltrSMS for row 13, TempMax for row 14, else empty
  std::string_view label;          // UTF-8, names the field in messages
  std::uint8_t readCode;           // RequestCode of the read and ReplyType of its reply
  std::uint8_t writeCode;          // RequestCode of the write and ReplyType of its acknowledgement
  ParameterKind kind;
  std::chrono::milliseconds writeWait;  // before the write is resent
  Rgb confirmedColour;
  int writePercent;  // progress shown once the write is acknowledged
  RecordItem item;
  // What the operator may type into the control; nothing for a control not typed into.
  std::optional<TypedText> typing{};
  NumberRange range{};  // of the number in the control, for kSmsLimit and kNumberByte
  ExitRule exitRule{};
  bool secret = false;  // its value never shows: masked in every window, box, report and log
};

inline constexpr std::size_t kParameterCount = 20;

// The rows in table order.
std::span<const Parameter, kParameterCount> ParameterTable();

// Nothing for a code that is not an even read code from 4 to 42.
const Parameter* ParameterForReadCode(std::uint8_t readCode);

// Progress shown after the read with this code: code * 100 / 42.
int ReadPercent(std::uint8_t readCode);

// BoxFiltrSMS and VoiceBox take the system's window colour after a read and their
// confirmed colour only after a write.
bool TakesWindowColourAfterRead(std::string_view control);

}  // namespace kr4

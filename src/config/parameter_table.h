#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "config/exit_rules.h"
#include "config/key_filters.h"
#include "config/parameter_kind.h"
#include "protocol/protocol.h"
#include "settings.h"

namespace kr4 {

// The values a number field may hold.
struct NumberRange {
  int min = 0;
  int max = 0;
};

// A name kr4ctl sets a part of a parameter's value by (`--set NAME=VALUE`, a sites file's
// column), with the UTF-8 words its help gives for it.
struct SettingText {
  std::string_view name;
  std::string_view description;
};

// One of the controller's configuration parameters: what the core knows of it. Its control
// in the window and its place in a configuration file are kept by the window and the files,
// each keyed by `name`.
struct Parameter {
  std::string_view name;   // ASCII, as the configuration file's item is named
  std::string_view label;  // UTF-8, names the field in messages
  const ParameterKind* kind;
  // What the operator may type into its field; nothing for a field not typed into.
  std::optional<TypedText> typing{};
  NumberRange range{};  // of the number in its field, for the kinds of a number
  ExitRule exitRule{};
  bool secret = false;  // its value never shows: masked in every window, box, report and log
  std::chrono::milliseconds writeWait{1000};  // before the write is resent
  int writePercent = 0;                       // progress shown once the write is acknowledged
  // kr4ctl's names, one per part of its kind.
  std::array<SettingText, 2> settings{};
  // From its place in the table: the order of reads and writes, from 1, and its codes.
  int row = 0;
  std::uint8_t readCode = 0;   // RequestCode of the read and ReplyType of its reply
  std::uint8_t writeCode = 0;  // RequestCode of the write and ReplyType of its acknowledgement
};

namespace parameter_rows {

// The alarm texts take the controller longer to store.
inline constexpr std::chrono::milliseconds kLongWait{6000};

inline constexpr TypedText kPinTyping{KeyFilter::kDigits, 4};
inline constexpr TypedText kPhoneTyping{KeyFilter::kPhoneNumber, 13};
inline constexpr TypedText kAlarmTyping{KeyFilter::kAny, 30};
inline constexpr TypedText kWordTyping{KeyFilter::kNonBlank, 4};
inline constexpr TypedText kSmsLimitTyping{KeyFilter::kDigits, 2};
inline constexpr TypedText kCallLimitTyping{KeyFilter::kDigits, 3};
inline constexpr NumberRange kSmsLimitRange{0, 99};
inline constexpr NumberRange kByteRange{0, 255};
inline constexpr ExitRule kPinExit{4, settings::kDefaultSimPin};
inline constexpr ExitRule kLimitExit{1, "0"};

// Each row numbered by its place, and its codes derived from its number.
template <std::size_t kRows>
constexpr std::array<Parameter, kRows> Numbered(std::array<Parameter, kRows> rows) {
  for (std::size_t index = 0; index < rows.size(); ++index) {
    Parameter& parameter = rows[index];
    parameter.row = static_cast<int>(index + 1);
    parameter.readCode = parameter_code::ReadCodeOfRow(parameter.row);
    parameter.writeCode = parameter_code::WriteCodeOfRow(parameter.row);
  }
  return rows;
}

}  // namespace parameter_rows

// The parameters in the order of reads and writes.
inline constexpr auto kParameters = parameter_rows::Numbered(std::to_array<Parameter>({
    {.name = "simPin",
     .label = "PIN karty SIM",
     .kind = &kind::kText,
     .typing = parameter_rows::kPinTyping,
     .exitRule = parameter_rows::kPinExit,
     .secret = true,
     .writePercent = 4,
     .settings = {{{"pin", "PIN karty SIM"}}}},
    {.name = "smsCentre",
     .label = "Centrum SMS",
     .kind = &kind::kText,
     .typing = parameter_rows::kPhoneTyping,
     .writePercent = 8,
     .settings = {{{"sms-centre", "numer centrum SMS"}}}},
    {.name = "telephone1",
     .label = "Telefon nr. 1",
     .kind = &kind::kText,
     .typing = parameter_rows::kPhoneTyping,
     .writePercent = 12,
     .settings = {{{"tel1", "telefon nr 1"}}}},
    {.name = "telephone2",
     .label = "Telefon nr. 2",
     .kind = &kind::kText,
     .typing = parameter_rows::kPhoneTyping,
     .writePercent = 16,
     .settings = {{{"tel2", "telefon nr 2"}}}},
    {.name = "telephone3",
     .label = "Telefon nr. 3",
     .kind = &kind::kText,
     .typing = parameter_rows::kPhoneTyping,
     .writePercent = 20,
     .settings = {{{"tel3", "telefon nr 3"}}}},
    {.name = "telephone4",
     .label = "Telefon nr. 4",
     .kind = &kind::kText,
     .typing = parameter_rows::kPhoneTyping,
     .writePercent = 22,
     .settings = {{{"tel4", "telefon nr 4"}}}},
    {.name = "supplyLostText",
     .label = "Brak",
     .kind = &kind::kText,
     .typing = parameter_rows::kAlarmTyping,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 26,
     .settings = {{{"sms-supply-lost", "SMS: brak zasilania 230V"}}}},
    {.name = "temperatureHighText",
     .label = "Wysoka",
     .kind = &kind::kText,
     .typing = parameter_rows::kAlarmTyping,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 30,
     .settings = {{{"sms-temp-high", "SMS: wysoka temperatura"}}}},
    {.name = "supplyBackText",
     .label = "Powrót",
     .kind = &kind::kText,
     .typing = parameter_rows::kAlarmTyping,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 46,
     .settings = {{{"sms-supply-back", "SMS: powrót zasilania 230V"}}}},
    {.name = "temperatureLowText",
     .label = "Niska",
     .kind = &kind::kText,
     .typing = parameter_rows::kAlarmTyping,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 50,
     .settings = {{{"sms-temp-low", "SMS: niska temperatura"}}}},
    {.name = "temperatureNormalText",
     .label = "Norma",
     .kind = &kind::kText,
     .typing = parameter_rows::kAlarmTyping,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 54,
     .settings = {{{"sms-temp-normal", "SMS: temperatura w normie"}}}},
    {.name = "statusQueryWord",
     .label = "Zapytanie o stan",
     .kind = &kind::kText,
     .typing = parameter_rows::kWordTyping,
     .writePercent = 70,
     .settings = {{{"status-query", "słowo zapytania o stan"}}}},
    {.name = "smsLimit",
     .label = "Limit SMS",
     .kind = &kind::kSmsLimit,
     .typing = parameter_rows::kSmsLimitTyping,
     .range = parameter_rows::kSmsLimitRange,
     .exitRule = parameter_rows::kLimitExit,
     .writePercent = 94,
     .settings = {{{"limit-sms", "dzienny limit SMS"}, {"sms-filter", "filtr SMS w dni robocze 7-18: tak/nie"}}}},
    {.name = "tempCodes",
     .label = "Min / Max",
     .kind = &kind::kTempThresholds,
     .writePercent = 95,
     .settings = {{{"temp-min", "próg niskiej temperatury, °C, -128..+127"},
                   {"temp-max", "próg wysokiej temperatury, °C, -128..+127"}}}},
    {.name = "tempCorrectionCode",
     .label = "Korekta temperatury",
     .kind = &kind::kTempCorrection,
     .writePercent = 96,
     .settings = {{{"temp-correction", "korekta temperatury, °C co 0,25, -31,50..+31,75"}}}},
    // Not typed into: its spin button steps it.
    {.name = "logIntervalMinutes",
     .label = "Zapis temp. co [min]",
     .kind = &kind::kNumberByte,
     .range = parameter_rows::kByteRange,
     .writePercent = 97,
     .settings = {{{"log-interval", "zapis temperatury co tyle minut"}}}},
    {.name = "batteryDischargedText",
     .label = "Rozład.",
     .kind = &kind::kText,
     .typing = parameter_rows::kAlarmTyping,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 98,
     .settings = {{{"sms-battery-low", "SMS: akumulator rozładowany"}}}},
    {.name = "batteryChargedText",
     .label = "Naład.",
     .kind = &kind::kText,
     .typing = parameter_rows::kAlarmTyping,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 99,
     .settings = {{{"sms-battery-charged", "SMS: akumulator naładowany"}}}},
    {.name = "callOnTemperatureAlarm",
     .label = "Dzwoń na alarm temepratury",
     .kind = &kind::kFlag,
     .writeWait = parameter_rows::kLongWait,
     .writePercent = 100,
     .settings = {{{"call-on-temp-alarm", "dzwoń na alarm temperatury: tak/nie"}}}},
    {.name = "callLimit",
     .label = "Limit połączeń",
     .kind = &kind::kNumberByte,
     .typing = parameter_rows::kCallLimitTyping,
     .range = parameter_rows::kByteRange,
     .exitRule = parameter_rows::kLimitExit,
     .writePercent = 100,
     .settings = {{{"limit-calls", "dzienny limit połączeń"}}}},
}));

// How many parameters the controller has: every count of them, and the last codes, follow.
inline constexpr std::size_t kParameterCount = kParameters.size();
// The read code of the last row, where a read of them all ends.
inline constexpr std::uint8_t kLastReadCode = kParameters.back().readCode;
static_assert(kParameters.back().writeCode < parameter_code::kEnd,
              "the parameters' codes run into the history's");

// The rows in table order.
std::span<const Parameter, kParameterCount> ParameterTable();

// The row whose name is this; nothing for a name no row has.
const Parameter* ParameterNamed(std::string_view name);

// Nothing for a code that is not a read code of a row.
const Parameter* ParameterForReadCode(std::uint8_t readCode);

// Progress shown after the read with this code: code * 100 / the last read code.
int ReadPercent(std::uint8_t readCode);

}  // namespace kr4

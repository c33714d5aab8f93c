#include "config/parameter_table.h"

#include <algorithm>
#include <array>

#include "config/confirmed_colours.h"
#include "link/frames.h"
#include "protocol/protocol.h"
#include "settings.h"

namespace kr4 {

namespace {

using enum ParameterKind;
using Item = RecordItem;
using colour::kPaleGreen;
using colour::kPaleOrange;
using colour::kPaleYellow;
using colour::kSkyBlue;

constexpr std::chrono::milliseconds kShortWait{1000};
// The alarm texts take the controller longer to store.
constexpr std::chrono::milliseconds kLongWait{6000};

constexpr TypedText kPinTyping{KeyFilter::kDigits, 4};
constexpr TypedText kPhoneTyping{KeyFilter::kPhoneNumber, 13};
constexpr TypedText kAlarmTyping{KeyFilter::kAny, 30};
constexpr TypedText kWordTyping{KeyFilter::kNonBlank, 4};
constexpr TypedText kSmsLimitTyping{KeyFilter::kDigits, 2};
constexpr TypedText kCallLimitTyping{KeyFilter::kDigits, 3};
constexpr NumberRange kNoNumber{};
constexpr NumberRange kSmsLimitRange{0, 99};
constexpr NumberRange kByteRange{0, 255};
constexpr ExitRule kPinExit{4, settings::kDefaultSimPin};
constexpr ExitRule kLimitExit{1, "0"};
constexpr bool kSecret = true;

constexpr std::array<Parameter, kParameterCount> kParameters{{
    {1, "Edit_pin", "", "PIN karty SIM", 4, 5, kText, kShortWait, kPaleYellow, 4, Item::kSimPin, kPinTyping,
     kNoNumber, kPinExit, kSecret},
    {2, "Edit_operator", "", "Centrum SMS", 6, 7, kText, kShortWait, kPaleYellow, 8, Item::kSmsCentre,
     kPhoneTyping},
    {3, "Edit_Tel1", "", "Telefon nr. 1", 8, 9, kText, kShortWait, kPaleYellow, 12, Item::kTelephone1,
     kPhoneTyping},
    {4, "Edit_Tel2", "", "Telefon nr. 2", 10, 11, kText, kShortWait, kPaleYellow, 16, Item::kTelephone2,
     kPhoneTyping},
    {5, "Edit_Tel3", "", "Telefon nr. 3", 12, 13, kText, kShortWait, kPaleYellow, 20, Item::kTelephone3,
     kPhoneTyping},
    {6, "Edit_Tel4", "", "Telefon nr. 4", 14, 15, kText, kShortWait, kPaleYellow, 22, Item::kTelephone4,
     kPhoneTyping},
    {7, "Edit_IN1N", "", "Brak", 16, 17, kText, kLongWait, kPaleOrange, 26, Item::kSupplyLostText,
     kAlarmTyping},
    {8, "Edit_IN2N", "", "Wysoka", 18, 19, kText, kLongWait, kPaleOrange, 30, Item::kTemperatureHighText,
     kAlarmTyping},
    {9, "Edit_IN1A", "", "Powrót", 20, 21, kText, kLongWait, kPaleGreen, 46, Item::kSupplyBackText,
     kAlarmTyping},
    {10, "Edit_IN2A", "", "Niska", 22, 23, kText, kLongWait, kSkyBlue, 50, Item::kTemperatureLowText,
     kAlarmTyping},
    {11, "Edit_IN3A", "", "Norma", 24, 25, kText, kLongWait, kPaleGreen, 54, Item::kTemperatureNormalText,
     kAlarmTyping},
    {12, "Edit_Out2zal", "", "Zapytanie o stan", 26, 27, kText, kShortWait, kPaleYellow, 70,
     Item::kStatusQueryWord, kWordTyping},
    {13, "Edit_LimitSMS", "BoxFiltrSMS", "Limit SMS", 28, 29, kSmsLimit, kShortWait, kPaleYellow, 94,
     Item::kSmsLimit, kSmsLimitTyping, kSmsLimitRange, kLimitExit},
    {14, "TempMin", "TempMax", "Min / Max", 30, 31, kTempThresholds, kShortWait, kPaleYellow, 95,
     Item::kTempCodes},
    {15, "TempKorekta", "", "Korekta temperatury", 32, 33, kTempCorrection, kShortWait, kPaleYellow, 96,
     Item::kTempCorrectionCode},
    // Read-only: its spin button steps it.
    {16, "TempZapisz", "", "Zapis temp. co [min]", 34, 35, kNumberByte, kShortWait, kPaleYellow, 97,
     Item::kLogIntervalMinutes, std::nullopt, kByteRange},
    {17, "Edit_IN4N", "", "Rozład.", 36, 37, kText, kLongWait, kPaleOrange, 98, Item::kBatteryDischargedText,
     kAlarmTyping},
    {18, "Edit_IN4A", "", "Naład.", 38, 39, kText, kLongWait, kPaleGreen, 99, Item::kBatteryChargedText,
     kAlarmTyping},
    {19, "VoiceBox", "", "Dzwoń na alarm temepratury", 40, 41, kFlag, kLongWait, kPaleYellow, 100,
     Item::kCallOnTemperatureAlarm},
    {20, "Edit_LimitVoice", "", "Limit połączeń", 42, 43, kNumberByte, kShortWait, kPaleYellow, 100,
     Item::kCallLimit, kCallLimitTyping, kByteRange, kLimitExit},
}};

// What the operator types goes out whole in one write frame, and its reply fits a reply
// frame with its terminator; and every text is typed, so the key filter and the length of its
// field check what a file, the command line or the controller puts there too. A text's exit
// rule leaves it either as it is or whole (the PIN's four digits).
static_assert(std::ranges::all_of(kParameters, [](const Parameter& parameter) {
  if (!parameter.typing) {
    return parameter.kind != kText;
  }
  const auto maxLength = static_cast<std::size_t>(parameter.typing->maxLength);
  return maxLength > 0 && maxLength <= kMaxRequestPayload && maxLength < kMaxReplyPayload &&
         (parameter.kind != kText || parameter.exitRule.minimumLength == 0 ||
          parameter.exitRule.minimumLength == maxLength);
}));

}  // namespace

std::span<const Parameter, kParameterCount> ParameterTable() { return kParameters; }

const Parameter* ParameterForReadCode(std::uint8_t readCode) {
  for (const Parameter& parameter : kParameters) {
    if (parameter.readCode == readCode) {
      return &parameter;
    }
  }
  return nullptr;
}

int ReadPercent(std::uint8_t readCode) { return readCode * 100 / parameter_code::kLastRead; }

bool TakesWindowColourAfterRead(std::string_view control) {
  return control == "BoxFiltrSMS" || control == "VoiceBox";
}

}  // namespace kr4

#include "config/parameter_table.h"

#include <array>

#include "config/confirmed_colours.h"
#include "protocol/protocol.h"

namespace kr4 {

namespace {

using enum ParameterKind;
using colour::kPaleGreen;
using colour::kPaleOrange;
using colour::kPaleYellow;
using colour::kSkyBlue;

constexpr std::chrono::milliseconds kShortWait{1000};
// The alarm texts take the controller longer to store.
constexpr std::chrono::milliseconds kLongWait{6000};

constexpr std::array<Parameter, kParameterCount> kParameters{{
    {1, "Edit_pin", "", "PIN karty SIM", 4, 5, kText, kShortWait, kPaleYellow, 4},
    {2, "Edit_operator", "", "Centrum SMS", 6, 7, kText, kShortWait, kPaleYellow, 8},
    {3, "Edit_Tel1", "", "Telefon nr. 1", 8, 9, kText, kShortWait, kPaleYellow, 12},
    {4, "Edit_Tel2", "", "Telefon nr. 2", 10, 11, kText, kShortWait, kPaleYellow, 16},
    {5, "Edit_Tel3", "", "Telefon nr. 3", 12, 13, kText, kShortWait, kPaleYellow, 20},
    {6, "Edit_Tel4", "", "Telefon nr. 4", 14, 15, kText, kShortWait, kPaleYellow, 22},
    {7, "Edit_IN1N", "", "Brak", 16, 17, kText, kLongWait, kPaleOrange, 26},
    {8, "Edit_IN2N", "", "Wysoka", 18, 19, kText, kLongWait, kPaleOrange, 30},
    {9, "Edit_IN1A", "", "Powrót", 20, 21, kText, kLongWait, kPaleGreen, 46},
    {10, "Edit_IN2A", "", "Niska", 22, 23, kText, kLongWait, kSkyBlue, 50},
    {11, "Edit_IN3A", "", "Norma", 24, 25, kText, kLongWait, kPaleGreen, 54},
    {12, "Edit_Out2zal", "", "Zapytanie o stan", 26, 27, kText, kShortWait, kPaleYellow, 70},
    {13, "Edit_LimitSMS", "BoxFiltrSMS", "Limit SMS", 28, 29, kSmsLimit, kShortWait, kPaleYellow, 94},
    {14, "TempMin", "TempMax", "Min / Max", 30, 31, kTempThresholds, kShortWait, kPaleYellow, 95},
    {15, "TempKorekta", "", "Korekta temperatury", 32, 33, kTempCorrection, kShortWait, kPaleYellow, 96},
    {16, "TempZapisz", "", "Zapis temp. co [min]", 34, 35, kNumberByte, kShortWait, kPaleYellow, 97},
    {17, "Edit_IN4N", "", "Rozład.", 36, 37, kText, kLongWait, kPaleOrange, 98},
    {18, "Edit_IN4A", "", "Naład.", 38, 39, kText, kLongWait, kPaleGreen, 99},
    {19, "VoiceBox", "", "Dzwoń na alarm temepratury", 40, 41, kFlag, kLongWait, kPaleYellow, 100},
    {20, "Edit_LimitVoice", "", "Limit połączeń", 42, 43, kNumberByte, kShortWait, kPaleYellow, 100},
}};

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

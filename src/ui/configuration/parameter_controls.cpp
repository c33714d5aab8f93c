/*
 * Ties each configuration parameter to the window controls that show it and to the background of a
 * confirmed value. One constant table lies in the same order as the parameter table, so going from
 * a parameter to its controls is a plain index, while going from a control's name back to its
 * parameter is a search through the rows.
 */
#include "ui/configuration/parameter_controls.h"

#include <array>
#include <stdexcept>
#include <string>

#include "config/confirmed_colours.h"
#include "config/parameter_values.h"

namespace kr4 {

namespace {

using colour::kPaleGreen;
using colour::kPaleOrange;
using colour::kPaleYellow;
using colour::kSkyBlue;

// In table order.
constexpr std::array<ParameterControls, kParameterCount> kControls{{
    {"simPin", "Edit_pin", "", kPaleYellow},
    {"smsCentre", "Edit_operator", "", kPaleYellow},
    {"telephone1", "Edit_Tel1", "", kPaleYellow},
    {"telephone2", "Edit_Tel2", "", kPaleYellow},
    {"telephone3", "Edit_Tel3", "", kPaleYellow},
    {"telephone4", "Edit_Tel4", "", kPaleYellow},
    {"supplyLostText", "Edit_IN1N", "", kPaleOrange},
    {"temperatureHighText", "Edit_IN2N", "", kPaleOrange},
    {"supplyBackText", "Edit_IN1A", "", kPaleGreen},
    {"temperatureLowText", "Edit_IN2A", "", kSkyBlue},
    {"temperatureNormalText", "Edit_IN3A", "", kPaleGreen},
    {"statusQueryWord", "Edit_Out2zal", "", kPaleYellow},
    {"smsLimit", "Edit_LimitSMS", "BoxFiltrSMS", kPaleYellow},
    {"tempCodes", "TempMin", "TempMax", kPaleYellow},
    {"tempCorrectionCode", "TempKorekta", "", kPaleYellow},
    {"logIntervalMinutes", "TempZapisz", "", kPaleYellow},
    {"batteryDischargedText", "Edit_IN4N", "", kPaleOrange},
    {"batteryChargedText", "Edit_IN4A", "", kPaleGreen},
    {"callOnTemperatureAlarm", "VoiceBox", "", kPaleYellow},
    {"callLimit", "Edit_LimitVoice", "", kPaleYellow},
}};

// Every parameter has its controls, in its row's place.
static_assert([] {
  // Names are compared row by row at compile time because ControlsOf relies on position alone: two
  // swapped rows would give a parameter another one's field. A row left out fails too, since the
  // end of the array is then filled with empty names.
  for (std::size_t index = 0; index < kParameterCount; ++index) {
    if (kControls[index].parameter != kParameters[index].name) {
      return false;
    }
  }
  return true;
}());

}  // namespace

const ParameterControls& ControlsOf(const Parameter& parameter) { return kControls[IndexOf(parameter)]; }

// Compares first controls only, so "TempMin" finds tempCodes, while "TempMax" and "BoxFiltrSMS"
// throw just as an unknown name does.
const Parameter& ParameterOfControl(std::string_view control) {
  for (const Parameter& parameter : ParameterTable()) {
    if (ControlsOf(parameter).control == control) {
      return parameter;
    }
  }
  throw std::out_of_range("no parameter is shown by " + std::string(control));
}

bool TakesWindowColourAfterRead(std::string_view control) {
  return control == "BoxFiltrSMS" || control == "VoiceBox";
}

}  // namespace kr4

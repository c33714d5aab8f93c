/*
 * Checks the lookups that tie a configuration parameter to its controls and to the colour held for
 * them. Each row of a table is looked up by parameter name, its controls and colour are compared,
 * and its first control is then looked up in reverse. Three checks on single controls follow,
 * outside the table.
 */
#include "ui/configuration/parameter_controls.h"

#include <gtest/gtest.h>

#include "config/confirmed_colours.h"

namespace kr4 {
namespace {

// The alarm texts carry the colour of their alarm; every other field is pale yellow.
TEST(ParameterControlsTest, EachRowHasItsControlsAndItsConfirmedColour) {
  // An empty secondControl means the parameter has a single control; only smsLimit and tempCodes
  // have two.
  const struct {
    std::string_view parameter;
    std::string_view control;
    std::string_view secondControl;
    Rgb colour;
  } cases[] = {
      {"simPin", "Edit_pin", "", colour::kPaleYellow},
      {"supplyLostText", "Edit_IN1N", "", colour::kPaleOrange},
      {"temperatureHighText", "Edit_IN2N", "", colour::kPaleOrange},
      {"supplyBackText", "Edit_IN1A", "", colour::kPaleGreen},
      {"temperatureLowText", "Edit_IN2A", "", colour::kSkyBlue},
      {"temperatureNormalText", "Edit_IN3A", "", colour::kPaleGreen},
      {"batteryDischargedText", "Edit_IN4N", "", colour::kPaleOrange},
      {"batteryChargedText", "Edit_IN4A", "", colour::kPaleGreen},
      {"smsLimit", "Edit_LimitSMS", "BoxFiltrSMS", colour::kPaleYellow},
      {"tempCodes", "TempMin", "TempMax", colour::kPaleYellow},
      {"tempCorrectionCode", "TempKorekta", "", colour::kPaleYellow},
      {"logIntervalMinutes", "TempZapisz", "", colour::kPaleYellow},
      {"callOnTemperatureAlarm", "VoiceBox", "", colour::kPaleYellow},
      {"callLimit", "Edit_LimitVoice", "", colour::kPaleYellow},
  };
  for (const auto& c : cases) {
    const Parameter* parameter = ParameterNamed(c.parameter);
    // Stops the whole test on an unknown name, because the next line dereferences the pointer.
    ASSERT_NE(parameter, nullptr) << c.parameter;
    const ParameterControls& controls = ControlsOf(*parameter);
    EXPECT_EQ(controls.control, c.control);
    EXPECT_EQ(controls.secondControl, c.secondControl) << c.parameter;
    EXPECT_EQ(controls.confirmedColour, c.colour) << c.parameter;
    // Compares addresses, so both lookups must reach the same object and not an equal copy.
    EXPECT_EQ(&ParameterOfControl(c.control), parameter);
  }
  // The answer goes by control, not by parameter: BoxFiltrSMS and Edit_LimitSMS both belong to
  // smsLimit, yet differ here.
  EXPECT_TRUE(TakesWindowColourAfterRead("BoxFiltrSMS"));
  EXPECT_TRUE(TakesWindowColourAfterRead("VoiceBox"));
  EXPECT_FALSE(TakesWindowColourAfterRead("Edit_LimitSMS"));
}

}  // namespace
}  // namespace kr4

#pragma once

#include <string_view>

#include "common/rgb.h"
#include "config/parameter_table.h"

namespace kr4 {

// The controls that show one parameter in the main window, keyed by its row's name.
struct ParameterControls {
  std::string_view parameter;      // the name of its row in the parameter table
  std::string_view control;        // objectName of the control that shows it
  std::string_view secondControl;  // BoxFiltrSMS for the SMS limit, TempMax for the thresholds, else empty
  Rgb confirmedColour;             // its background while it agrees with the controller
};

const ParameterControls& ControlsOf(const Parameter& parameter);

// The parameter whose first control has this object name.
const Parameter& ParameterOfControl(std::string_view control);

// BoxFiltrSMS and VoiceBox take the system's window colour after a read and their
// confirmed colour only after a write.
bool TakesWindowColourAfterRead(std::string_view control);

}  // namespace kr4

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/parameter_values.h"

namespace kr4 {

// A parameter's short ASCII name for `--set NAME=VALUE` and a sites file's columns, as its row
// of the parameter table gives it: the SMS limit and the SMS filter share one byte, the two
// thresholds one write, so each of those names sets one part of its kind.
struct SettingName {
  std::string_view name;
  int row;
  std::size_t part;              // which of the kind's parts
  std::string_view description;  // UTF-8, for the help text
};

std::span<const SettingName> SettingNames();
// The description with the limits of the parameter's field, from its row of the parameter
// table: "telefon nr 1 (do 13 znaków: cyfry i +)", "dzienny limit SMS, 0-99".
std::string SettingDescription(const SettingName& name);
const SettingName* FindSettingName(std::string_view name);

// Sets the named part of the value in `values` from the operator's text: a text as it is
// (UTF-8), a number in decimal, a temperature in whole degrees ("-5", "+30"), the correction
// in quarter degrees ("-0,25" or "-0.25"), a flag as "tak"/"nie" (or 1/0). The message that
// refuses it (UTF-8) when the name is unknown, the text is no value of its kind, or the value
// is not one typing could give (RefusalOfPayload: length, characters, range, the PIN's four
// digits); the message names the field and the value, the PIN's never.
std::optional<std::string> ApplySetting(ParameterValues& values, std::string_view name, std::string_view text);

// What ApplySetting says of the text for the name, whatever the values it would be set into:
// a sites file's cell is checked by this before any controller is worked on.
std::optional<std::string> RefusalOfSetting(std::string_view name, std::string_view text);

}  // namespace kr4

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kr4 {

// The value of a number field when its text is decimal digits only (no sign, no blank)
// and the value lies in [min, max]; nothing for an empty text or any other.
std::optional<int> ParseNumberField(std::string_view text, int min, int max);

// A number field checked before a write or a save sends or writes anything, so that no
// value is cut to its low 8 bits on the way.
// The label is the field's label in the parameter table.
struct NumberFieldRule {
  std::string_view control;  // objectName
  std::string_view label;    // UTF-8
  int min;
  int max;
};

inline constexpr std::array<NumberFieldRule, 3> kNumberFieldRules{{
    {"Edit_LimitSMS", "Limit SMS", 0, 99},
    {"Edit_LimitVoice", "Limit połączeń", 0, 255},
    {"TempZapisz", "Zapis temp. co [min]", 0, 255},
}};

// "Nieprawidłowa wartość: Limit SMS" for the label "Limit SMS".
std::string InvalidValueMessage(std::string_view label);

}  // namespace kr4

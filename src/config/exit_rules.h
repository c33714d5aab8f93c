#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kr4 {

// What a field takes when the operator leaves it too short: the access code or the SIM PIN
// with fewer than four characters, an empty limit field "0".
struct ExitRule {
  std::size_t minimumLength = 0;  // in characters; 0 leaves every text as it is
  std::string_view defaultText;
};

// The text the field takes on leaving it; nothing when the text stays.
std::optional<std::string> TextAfterExit(const ExitRule& rule, std::string_view text);

}  // namespace kr4

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kr4 {

// The text a field takes when the operator leaves it too short: the access code or the SIM
// PIN for fewer than four characters, "0" for an empty limit field. Nothing when the text
// stays, or when the control has no exit rule.
std::optional<std::string> TextAfterExit(std::string_view control, std::string_view text);

}  // namespace kr4

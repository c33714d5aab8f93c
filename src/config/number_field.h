#pragma once

#include <optional>
#include <string_view>

namespace kr4 {

// The value of a number field when its text is decimal digits only (no sign, no blank)
// and the value lies in [min, max]; nothing for an empty text or any other.
std::optional<int> ParseNumberField(std::string_view text, int min, int max);

}  // namespace kr4

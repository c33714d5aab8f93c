#include "config/number_field.h"

namespace kr4 {

std::optional<int> ParseNumberField(std::string_view text, int min, int max) {
  if (text.empty()) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
    // Stop before a long run of digits can overflow.
    if (value > max) {
      return std::nullopt;
    }
  }
  if (value < min) {
    return std::nullopt;
  }
  return value;
}

}  // namespace kr4

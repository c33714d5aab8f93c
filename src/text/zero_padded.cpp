/*
 * Inserts the missing zeros in front of the number's decimal text.
 */
#include "text/zero_padded.h"

namespace kr4 {

std::string ZeroPadded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  // The comparison also keeps the unsigned subtraction from wrapping when the number is wider.
  if (digits.size() < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  return digits;
}

}  // namespace kr4

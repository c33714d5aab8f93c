/*
 * Picks the noun's form from the number's last one or two digits.
 */
#include "text/polish_count.h"

namespace kr4 {

std::string CountWithNoun(int count, std::string_view one, std::string_view few, std::string_view many) {
  const int lastDigit = count % 10;
  const int lastTwoDigits = count % 100;
  std::string_view noun = many;
  if (count == 1) {
    // The value 1 is compared whole, so 21 takes `many`; 13 does too, while 23 takes `few`.
    noun = one;
  } else if (lastDigit >= 2 && lastDigit <= 4 && (lastTwoDigits < 12 || lastTwoDigits > 14)) {
    noun = few;
  }
  return std::to_string(count) + " " + std::string(noun);
}

}  // namespace kr4

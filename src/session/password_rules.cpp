/*
 * Accepts exactly four ASCII digits; the direct character comparison does not depend on the
 * locale.
 */
#include "session/password_rules.h"

#include <algorithm>

namespace kr4 {

bool IsValidNewPassword(std::string_view text) {
  constexpr std::size_t kPasswordLength = 4;
  return text.size() == kPasswordLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kr4

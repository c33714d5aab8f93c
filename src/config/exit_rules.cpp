/*
 * Compares decoded characters, not bytes: "żó1" takes five bytes but counts as three.
 */
#include "config/exit_rules.h"

#include "text/utf8.h"

namespace kr4 {

std::optional<std::string> TextAfterExit(const ExitRule& rule, std::string_view text) {
  if (DecodeUtf8(text).size() < rule.minimumLength) {
    return std::string(rule.defaultText);
  }
  return std::nullopt;
}

}  // namespace kr4

#include "config/exit_rules.h"

#include <cstddef>

#include "settings.h"
#include "text/utf8.h"

namespace kr4 {

namespace {

struct ExitRule {
  std::string_view control;
  std::size_t minimumLength;  // in characters
  std::string_view defaultText;
};

constexpr ExitRule kExitRules[] = {
    {"Edit_haslo", 4, settings::kDefaultAccessCode},
    {"Edit_pin", 4, settings::kDefaultSimPin},
    {"Edit_LimitSMS", 1, "0"},
    {"Edit_LimitVoice", 1, "0"},
};

}  // namespace

std::optional<std::string> TextAfterExit(std::string_view control, std::string_view text) {
  for (const ExitRule& rule : kExitRules) {
    if (rule.control == control) {
      if (DecodeUtf8(text).size() < rule.minimumLength) {
        return std::string(rule.defaultText);
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace kr4

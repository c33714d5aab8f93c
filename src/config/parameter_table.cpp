#include "config/parameter_table.h"

#include "link/frames.h"

namespace kr4 {

// Every row is filled in, and its name is its own. What the operator types goes out whole in
// one write frame, and its reply fits a reply frame with its terminator; and every text is
// typed, so the key filter and the length of its field check what a file, the command line or
// the controller puts there too. A text's exit rule leaves it either as it is or whole (the
// PIN's four digits).
static_assert(std::ranges::all_of(kParameters, [](const Parameter& parameter) {
  const bool named = parameter.kind != nullptr && !parameter.name.empty() && !parameter.label.empty() &&
                     std::ranges::count(kParameters, parameter.name, &Parameter::name) == 1;
  const bool text = parameter.kind == &kind::kText;
  if (!parameter.typing) {
    return named && !text;
  }
  const auto maxLength = static_cast<std::size_t>(parameter.typing->maxLength);
  return named && maxLength > 0 && maxLength <= kMaxRequestPayload && maxLength < kMaxReplyPayload &&
         (!text || parameter.exitRule.minimumLength == 0 || parameter.exitRule.minimumLength == maxLength);
}));

std::span<const Parameter, kParameterCount> ParameterTable() { return kParameters; }

const Parameter* ParameterNamed(std::string_view name) {
  const auto found = std::ranges::find(kParameters, name, &Parameter::name);
  return found == kParameters.end() ? nullptr : &*found;
}

const Parameter* ParameterForReadCode(std::uint8_t readCode) {
  const auto found = std::ranges::find(kParameters, readCode, &Parameter::readCode);
  return found == kParameters.end() ? nullptr : &*found;
}

int ReadPercent(std::uint8_t readCode) { return readCode * 100 / parameter_code::kLastRead; }

}  // namespace kr4

#include "config/parameter_values.h"

#include <algorithm>

namespace kr4 {

namespace {

constexpr const char* kUnknownText = "—";

// A payload of a size its row never has: its bytes, so that it still shows as different.
std::string HexText(const Bytes& payload) {
  // Two digits a byte with spaces between: 0x0A 0xFF gives "0A FF", and an empty payload gives
  // empty text.
  std::string text;
  for (const std::uint8_t byte : payload) {
    if (!text.empty()) text += ' ';
    text += "0123456789ABCDEF"[byte >> 4];
    text += "0123456789ABCDEF"[byte & 0x0F];
  }
  return text;
}

}  // namespace

bool AllKnown(const ParameterValues& values) {
  return std::all_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); });
}

std::string ParameterValueText(const Parameter& parameter, const std::optional<Bytes>& payload) {
  if (!payload) {
    return kUnknownText;
  }
  return HasSizeOfItsRow(parameter, *payload) ? parameter.kind->show(parameter, *payload) : HexText(*payload);
}

std::vector<ValueDifference> CompareParameterValues(const ParameterValues& before,
                                                    const ParameterValues& after) {
  std::vector<ValueDifference> differences;
  for (const Parameter& parameter : ParameterTable()) {
    const std::optional<Bytes>& old = before[IndexOf(parameter)];
    const std::optional<Bytes>& now = after[IndexOf(parameter)];
    // Compares the bytes and not the shown texts, so a difference may list two equal texts: two
    // different PINs both show as kHiddenValueText, and the correction codes 0 and 128 both show
    // "+0,0".
    if (old != now) {
      differences.push_back({parameter.row, std::string(parameter.label), ParameterValueText(parameter, old),
                             ParameterValueText(parameter, now)});
    }
  }
  return differences;
}

}  // namespace kr4

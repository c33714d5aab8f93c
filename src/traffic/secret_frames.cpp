#include "traffic/secret_frames.h"

#include <algorithm>
#include <string_view>

#include "config/parameter_table.h"
#include "protocol/protocol.h"

namespace kr4 {

namespace {

// Start, code and length: what every frame shows.
constexpr std::size_t kOpenBytes = 3;
constexpr std::string_view kMasked = "**";

const Parameter& PinParameter() {
  const auto table = ParameterTable();
  return *std::find_if(table.begin(), table.end(),
                       [](const Parameter& parameter) { return parameter.control == "Edit_pin"; });
}

std::string Hex(std::uint8_t byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace

bool CarriesSecret(TrafficDirection direction, std::uint8_t code) {
  const Parameter& pin = PinParameter();
  if (direction == TrafficDirection::kSent) {
    return code == request::kLogin || code == request::kNewPassword || code == pin.writeCode;
  }
  return code == pin.readCode || code == pin.writeCode || code == request::kNewPassword;
}

std::string FrameHex(TrafficDirection direction, const Bytes& frame) {
  const bool masked = frame.size() > 1 && CarriesSecret(direction, frame[1]);
  std::string text;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (i > 0) {
      text += ' ';
    }
    text += masked && i >= kOpenBytes ? std::string(kMasked) : Hex(frame[i]);
  }
  return text;
}

}  // namespace kr4

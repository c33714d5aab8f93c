/*
 * Decides from a frame's direction and code whether its payload may be shown, and writes the hex
 * text accordingly. FrameHex takes the code from the second byte and asks CarriesSecret once for
 * the whole frame.
 */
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

std::string Hex(std::uint8_t byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace

bool CarriesSecret(TrafficDirection direction, std::uint8_t code) {
  const bool sent = direction == TrafficDirection::kSent;
  if (code == request::kNewPassword || (sent && code == request::kLogin)) {
    return true;
  }
  return std::ranges::any_of(ParameterTable(), [sent, code](const Parameter& parameter) {
    // The read code counts only on the reply, which brings the value; the request under the same
    // code stays readable.
    return parameter.secret && (code == parameter.writeCode || (!sent && code == parameter.readCode));
  });
}

std::string FrameHex(TrafficDirection direction, const Bytes& frame) {
  // A frame of fewer than two bytes has no code to look up and is written unmasked.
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

/*
 * Converts between field values and wire payloads, without any shared state. The number decoders
 * test the length before they index and ignore bytes beyond their layout, so an overlong reply
 * still decodes; a text reply has no failing case.
 */
#include "config/parameter_encoding.h"

#include <algorithm>

#include "text/cp1250.h"

namespace kr4 {

std::optional<Bytes> EncodeTextPayload(std::string_view text) { return Utf8ToCp1250(text); }

Bytes EncodeSmsLimitPayload(SmsLimit value) { return {EncodeSmsLimitByte(value)}; }

Bytes EncodeTempThresholdsPayload(std::uint8_t minCode, std::uint8_t maxCode) { return {minCode, maxCode}; }

// The braces make a list of one element: the payload is the byte itself, not that many zero bytes.
Bytes EncodeBytePayload(std::uint8_t value) { return {value}; }

Bytes EncodeFlagPayload(bool ticked) { return {static_cast<std::uint8_t>(ticked ? 1 : 0)}; }

std::string DecodeTextReply(const Bytes& payload) {
  const auto terminator = std::find(payload.begin(), payload.end(), std::uint8_t{0});
  return Cp1250ToUtf8(Bytes(payload.begin(), terminator));
}

std::optional<SmsLimit> DecodeSmsLimitReply(const Bytes& payload) {
  if (payload.empty()) {
    return std::nullopt;
  }
  return DecodeSmsLimitByte(payload[0]);
}

std::optional<TempThresholdCodes> DecodeTempThresholdsReply(const Bytes& payload) {
  if (payload.size() < 2) {
    return std::nullopt;
  }
  return TempThresholdCodes{payload[0], payload[1]};
}

std::optional<std::uint8_t> DecodeByteReply(const Bytes& payload) {
  if (payload.empty()) {
    return std::nullopt;
  }
  return payload[0];
}

std::optional<bool> DecodeFlagReply(const Bytes& payload) {
  if (payload.empty()) {
    return std::nullopt;
  }
  // 0x01 and 0xFF both give true, and EncodeFlagPayload turns either back into 1.
  return payload[0] != 0;
}

}  // namespace kr4

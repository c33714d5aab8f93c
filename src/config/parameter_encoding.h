#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "config/sms_limit.h"

namespace kr4 {

// Write payloads, one per parameter kind. Number fields are range-checked before a write,
// so the byte builders take values that already fit.

// The field's text in Windows-1250, no terminator; nothing when a character has no byte.
std::optional<Bytes> EncodeTextPayload(std::string_view text);
Bytes EncodeSmsLimitPayload(SmsLimit value);
Bytes EncodeTempThresholdsPayload(std::uint8_t minCode, std::uint8_t maxCode);
Bytes EncodeBytePayload(std::uint8_t value);  // temperature correction code, number byte
Bytes EncodeFlagPayload(bool ticked);

// Read replies. A payload shorter than its layout gives nothing; it is never read past its end.

// UTF-8 text of the bytes before the first zero byte, or of the whole payload without one.
std::string DecodeTextReply(const Bytes& payload);

std::optional<SmsLimit> DecodeSmsLimitReply(const Bytes& payload);

struct TempThresholdCodes {
  std::uint8_t minCode = 0;
  std::uint8_t maxCode = 0;
};
std::optional<TempThresholdCodes> DecodeTempThresholdsReply(const Bytes& payload);

// Byte 0: the temperature correction code or a number byte.
std::optional<std::uint8_t> DecodeByteReply(const Bytes& payload);

// Any non-zero byte ticks the box.
std::optional<bool> DecodeFlagReply(const Bytes& payload);

}  // namespace kr4

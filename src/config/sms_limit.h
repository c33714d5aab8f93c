#pragma once

#include <cstdint>

namespace kr4 {

// The daily SMS limit and the SMS filter share one byte, on the wire and in a file.
struct SmsLimit {
  std::uint8_t limit = 0;  // 0 to 99 from the window; bits 0-6 of the byte
  bool filter = false;     // bit 7: no SMS on weekdays 7-18

  friend constexpr bool operator==(const SmsLimit&, const SmsLimit&) = default;
};

inline constexpr std::uint8_t kSmsFilterBit = 0x80;

// Low 8 bits of limit + 128 when filtered: 7 filtered gives 0x87.
constexpr std::uint8_t EncodeSmsLimitByte(SmsLimit value) {
  return static_cast<std::uint8_t>(value.limit + (value.filter ? kSmsFilterBit : 0));
}

// 0x85 gives 5 filtered, 0x05 gives 5 unfiltered.
constexpr SmsLimit DecodeSmsLimitByte(std::uint8_t byte) {
  return {static_cast<std::uint8_t>(byte & ~kSmsFilterBit), (byte & kSmsFilterBit) != 0};
}

}  // namespace kr4

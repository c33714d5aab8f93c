#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "common/bytes.h"

namespace kr4 {

constexpr std::uint8_t kRequestStart = 0x4D;  // "M"
constexpr std::uint8_t kReplyStart = 0x6D;    // "m"
constexpr std::size_t kMaxRequestPayload = 252;
constexpr std::size_t kMaxReplyPayload = 100;

// A payload that no frame can carry; nothing is written for it.
class FrameTooLong : public std::length_error {
 public:
  using std::length_error::length_error;
};

// 8-bit sum of every byte of [begin, end).
std::uint8_t FrameChecksum(Bytes::const_iterator begin, Bytes::const_iterator end);

// "M", code, length, payload, checksum. Throws FrameTooLong above 252 payload bytes.
Bytes BuildRequestFrame(std::uint8_t code, const Bytes& payload);

// "m", type, length, payload, checksum. Throws FrameTooLong above 100 payload bytes.
Bytes BuildReplyFrame(std::uint8_t type, const Bytes& payload);

}  // namespace kr4

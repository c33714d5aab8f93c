/*
 * Assembles request and reply frames with one shared BuildFrame; the two public builders differ
 * only in the start byte and the payload limit they pass.
 */
#include "link/frames.h"

#include <numeric>

namespace kr4 {

std::uint8_t FrameChecksum(Bytes::const_iterator begin, Bytes::const_iterator end) {
  return static_cast<std::uint8_t>(std::accumulate(begin, end, 0U));
}

namespace {

Bytes BuildFrame(std::uint8_t start, std::uint8_t code, const Bytes& payload, std::size_t limit) {
  // Both limits lie below 256, so a payload that passes fits the single length byte.
  if (payload.size() > limit) {
    throw FrameTooLong("frame payload of " + std::to_string(payload.size()) + " bytes exceeds " +
                       std::to_string(limit));
  }
  Bytes frame;
  frame.reserve(payload.size() + 4);
  frame.push_back(start);
  frame.push_back(code);
  frame.push_back(static_cast<std::uint8_t>(payload.size()));
  frame.insert(frame.end(), payload.begin(), payload.end());
  // The sum covers the start byte too: a request with code 1 and no payload is 4D 01 00 4E.
  frame.push_back(FrameChecksum(frame.begin(), frame.end()));
  return frame;
}

}  // namespace

Bytes BuildRequestFrame(std::uint8_t code, const Bytes& payload) {
  return BuildFrame(kRequestStart, code, payload, kMaxRequestPayload);
}

Bytes BuildReplyFrame(std::uint8_t type, const Bytes& payload) {
  return BuildFrame(kReplyStart, type, payload, kMaxReplyPayload);
}

}  // namespace kr4

/*
 * Helpers for tests that talk to a simulated Controller in frames. Exchange sends one request and
 * passes the output through TakeAllChunks and ParseReplies, which check the framing on the way. A
 * problem there is recorded as a failure of the running test, while the helper carries on and
 * returns what it could read.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/controller.h"
#include "link/frames.h"

namespace kr4::sim::wire {

struct Reply {
  std::uint8_t type = 0;
  Bytes payload;
};

// Every chunk the controller has to write now, in order.
inline std::vector<Bytes> TakeAllChunks(Controller& controller) {
  std::vector<Bytes> chunks;
  while (controller.HasOutput()) {
    Bytes chunk = controller.TakeChunk();
    // Chunks without bytes are left out, so an empty result means that nothing at all was written.
    if (!chunk.empty()) {
      chunks.push_back(std::move(chunk));
    }
  }
  return chunks;
}

// Reads the bytes as consecutive reply frames, checking each frame's start and checksum.
inline std::vector<Reply> ParseReplies(const Bytes& bytes) {
  std::vector<Reply> replies;
  std::size_t at = 0;
  while (at < bytes.size()) {
    EXPECT_EQ(bytes[at], kReplyStart) << "at offset " << at;
    // The first condition must come first: it guarantees that the length byte at offset 2 exists
    // before the second one reads it. A payload of 2 bytes needs 4 + 2 = 6 in total.
    if (bytes.size() - at < 4 || bytes.size() - at < 4U + bytes[at + 2]) {
      ADD_FAILURE() << "incomplete frame at offset " << at;
      break;
    }
    // Start, type and length come before the payload, so with 2 payload bytes the checksum is at
    // offset 5 and covers offsets 0 to 4.
    const std::size_t checksumAt = at + 3 + bytes[at + 2];
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    const auto checksum = bytes.begin() + static_cast<std::ptrdiff_t>(checksumAt);
    EXPECT_EQ(FrameChecksum(begin, checksum), *checksum) << "at offset " << at;
    replies.push_back(Reply{bytes[at + 1], Bytes(begin + 3, checksum)});
    at = checksumAt + 1;
  }
  return replies;
}

// One reply frame per chunk, as the controller writes them without faults.
inline std::vector<Reply> TakeReplies(Controller& controller) {
  std::vector<Reply> replies;
  for (const Bytes& chunk : TakeAllChunks(controller)) {
    const std::vector<Reply> inChunk = ParseReplies(chunk);
    // Answers joined or split by a fault fail here; tests of those faults parse the chunks
    // themselves.
    EXPECT_EQ(inChunk.size(), 1U) << "a chunk should hold exactly one frame";
    replies.insert(replies.end(), inChunk.begin(), inChunk.end());
  }
  return replies;
}

// Whatever the controller still had to write from earlier requests is returned as well, ahead of
// this answer.
inline std::vector<Reply> Exchange(Controller& controller, std::uint8_t code, const Bytes& payload) {
  controller.Receive(BuildRequestFrame(code, payload));
  return TakeReplies(controller);
}

// One number byte followed by 128 data bytes with the same value.
inline Bytes FirmwareBlock(std::uint8_t number, std::uint8_t fill) {
  Bytes payload(129, fill);
  payload[0] = number;
  return payload;
}

}  // namespace kr4::sim::wire

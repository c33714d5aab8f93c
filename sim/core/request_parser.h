#pragma once

#include <cstdint>
#include <vector>

#include "common/bytes.h"

namespace kr4::sim {

struct RequestFrame {
  std::uint8_t code = 0;
  Bytes payload;
};

// Cuts request frames out of the bytes that come from the line, however they are split.
// Bytes before a start byte, and a start byte whose frame fails its checksum, are skipped
// one byte at a time, so a real frame behind line noise is still found. A false start that
// announces a long payload holds back what follows until the host reports a quiet line.
class RequestParser {
 public:
  // Appends the bytes and returns every complete valid frame now found, in order.
  std::vector<RequestFrame> Feed(const Bytes& bytes);
  // True while the start of a frame waits for the rest of it.
  bool HasPartialFrame() const { return !pending_.empty(); }
  // Forgets a frame that will not be completed, because the line has gone quiet.
  void DropPartialFrame() { pending_.clear(); }

 private:
  Bytes pending_;
};

}  // namespace kr4::sim

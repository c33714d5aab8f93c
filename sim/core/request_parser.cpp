/*
 * Cuts checked request frames out of a byte stream. Feed appends to pending_, scans from start
 * byte to start byte, and keeps an unfinished frame for the next call.
 */
#include "core/request_parser.h"

#include <algorithm>

#include "link/frames.h"

namespace kr4::sim {

namespace {

constexpr std::size_t kHeaderSize = 3;  // start, code, length

}  // namespace

std::vector<RequestFrame> RequestParser::Feed(const Bytes& bytes) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
  std::vector<RequestFrame> frames;
  std::size_t start = 0;
  while (true) {
    const auto found =
        std::find(pending_.begin() + static_cast<std::ptrdiff_t>(start), pending_.end(), kRequestStart);
    start = static_cast<std::size_t>(found - pending_.begin());
    if (pending_.size() - start < kHeaderSize) {
      break;
    }
    const std::size_t length = pending_[start + 2];
    if (length > kMaxRequestPayload) {
      ++start;
      continue;
    }
    // With length 2 the checksum sits 5 bytes after the start byte, so six bytes must be in.
    const std::size_t checksumAt = start + kHeaderSize + length;
    if (checksumAt >= pending_.size()) {
      break;
    }
    const auto frameBegin = pending_.begin() + static_cast<std::ptrdiff_t>(start);
    const auto checksumIt = pending_.begin() + static_cast<std::ptrdiff_t>(checksumAt);
    // Moves on by one byte only, since a real frame may begin inside the one that failed.
    if (FrameChecksum(frameBegin, checksumIt) != *checksumIt) {
      ++start;
      continue;
    }
    frames.push_back(RequestFrame{pending_[start + 1], Bytes(frameBegin + kHeaderSize, checksumIt)});
    start = checksumAt + 1;
  }
  // Drops noise and finished frames alike; with no start byte left, start is the end and pending_
  // empties.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
  return frames;
}

}  // namespace kr4::sim

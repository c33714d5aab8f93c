#include "link/reply_assembler.h"

#include <algorithm>

#include "link/frames.h"

namespace kr4 {

ReplyAssembler::ReplyAssembler(FrameHandler onFrame) : onFrame_(std::move(onFrame)) {}

void ReplyAssembler::Receive(const Bytes& received) {
  bootAck_ = received.size() == 1 ? received.front() : '.';
  rxBuffer_.insert(rxBuffer_.end(), received.begin(), received.end());
  if (handingOn_) {
    return;  // the pass that is handing a frame on parses these bytes when the handler returns
  }
  handingOn_ = true;
  try {
    AssembleReplies();
  } catch (...) {
    handingOn_ = false;
    throw;
  }
  handingOn_ = false;
}

void ReplyAssembler::AssembleReplies() {
  for (;;) {
    const auto start = std::find(rxBuffer_.begin(), rxBuffer_.end(), kReplyStart);
    rxBuffer_.erase(rxBuffer_.begin(), start);  // bytes before a start byte are never parsed
    if (rxBuffer_.size() < 3) {
      return;
    }
    const std::size_t length = rxBuffer_[2];
    if (length > kMaxReplyPayload) {
      rxBuffer_.erase(rxBuffer_.begin());  // a false start: search on behind it
      continue;
    }
    const std::size_t frameEnd = 3 + length;
    if (rxBuffer_.size() <= frameEnd) {
      return;  // the rest of the frame comes with a later receive event
    }
    const auto checksumAt = rxBuffer_.begin() + static_cast<std::ptrdiff_t>(frameEnd);
    if (FrameChecksum(rxBuffer_.begin(), checksumAt) != *checksumAt) {
      rxBuffer_.erase(rxBuffer_.begin());
      continue;
    }
    const std::uint8_t type = rxBuffer_[1];
    const Bytes payload(rxBuffer_.begin() + 3, checksumAt);
    // Cut the frame out before handing it on, so bytes appended meanwhile queue behind it.
    rxBuffer_.erase(rxBuffer_.begin(), checksumAt + 1);
    onFrame_(type, payload);
  }
}

}  // namespace kr4

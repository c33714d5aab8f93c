#pragma once

#include <cstdint>
#include <functional>

#include "common/bytes.h"

namespace kr4 {

// Collects received bytes and cuts valid reply frames out of them, in order.
// Every complete valid frame is handed on exactly once; bytes behind a frame stay
// for the next frame, and a false start byte only costs that one byte.
class ReplyAssembler {
 public:
  using FrameHandler = std::function<void(std::uint8_t type, const Bytes& payload)>;

  explicit ReplyAssembler(FrameHandler onFrame);

  // The receive event: Count bytes were read from the port.
  void Receive(const Bytes& received);

  const Bytes& RxBuffer() const { return rxBuffer_; }
  std::uint8_t BootAck() const { return bootAck_; }
  void SetBootAck(std::uint8_t value) { bootAck_ = value; }
  // True while a frame is being handed on; bytes received meanwhile wait for the running pass.
  bool HandingOn() const { return handingOn_; }

 private:
  void AssembleReplies();

  FrameHandler onFrame_;
  Bytes rxBuffer_;
  std::uint8_t bootAck_ = '.';
  bool handingOn_ = false;
};

}  // namespace kr4

/*
 * Collects numbered blocks into one image, in order, and accepts a repeat without storing it
 * twice.
 */
#include "core/bootloader.h"

namespace kr4::sim {

bool Bootloader::TakeBlock(const Bytes& payload) {
  if (payload.size() != 1 + kBlockSize) {
    return false;
  }
  const std::uint8_t number = payload[0];
  // While nextBlock_ is 0 the cast gives 255, so anyBlockTaken_ must rule out a repeat before the
  // first block.
  if (anyBlockTaken_ && number == static_cast<std::uint8_t>(nextBlock_ - 1)) {
    return true;
  }
  if (number != nextBlock_) {
    return false;
  }
  received_.insert(received_.end(), payload.begin() + 1, payload.end());
  ++nextBlock_;
  anyBlockTaken_ = true;
  return true;
}

}  // namespace kr4::sim

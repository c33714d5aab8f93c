#pragma once

#include <cstddef>
#include <cstdint>

#include "common/bytes.h"

namespace kr4::sim {

// The bootloader's side of one firmware transfer: blocks must come in order from 0; the
// block just taken may come again (its acknowledgement was lost) and is taken once.
class Bootloader {
 public:
  static constexpr std::size_t kBlockSize = 128;

  // Takes a block request's payload (block number, then 128 bytes). True when the block is to
  // be acknowledged: it is the next one, or a repeat of the one before.
  bool TakeBlock(const Bytes& payload);
  // The image as received so far, padding of the last block included.
  const Bytes& Received() const { return received_; }

 private:
  std::uint8_t nextBlock_ = 0;
  bool anyBlockTaken_ = false;
  Bytes received_;
};

}  // namespace kr4::sim

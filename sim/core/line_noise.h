#pragma once

#include <cstdint>
#include <random>

#include "common/bytes.h"

namespace kr4::sim {

// One direction of a noisy serial line. Each byte that crosses it is damaged with the given
// probability, in one of three ways, equally likely: one bit flipped, the byte lost, or a
// random byte put in behind it. The damage depends only on the seed and the bytes carried so
// far, not on how they are cut into writes, so a noisy run can be repeated exactly.
class LineNoise {
 public:
  // Throws std::invalid_argument for a rate outside 0 (a clean line) to 1 (every byte damaged).
  LineNoise(double rate, std::uint32_t seed);

  // The bytes as they come out at the far end.
  Bytes Carry(const Bytes& bytes);

 private:
  enum class Damage { kFlippedBit, kLost, kInserted };

  std::uint64_t threshold_;  // a 32-bit draw below this damages the byte
  std::mt19937 generator_;   // its output is fixed by the standard, so runs repeat everywhere
};

}  // namespace kr4::sim

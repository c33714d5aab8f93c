/*
 * Passes bytes through a simulated noisy line. One seeded generator runs on from call to call, so
 * changing the order or number of draws changes the damage that follows.
 */
#include "core/line_noise.h"

#include <cmath>
#include <stdexcept>

namespace kr4::sim {

namespace {

constexpr double kDrawRange = 4294967296.0;  // 2^32, the generator's range

}  // namespace

LineNoise::LineNoise(double rate, std::uint32_t seed) : threshold_(0), generator_(seed) {
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(rate >= 0.0 && rate <= 1.0)) {
    throw std::invalid_argument("a noise rate lies between 0 and 1");
  }
  // Rate 1 gives 2^32, above any 32-bit draw, which is why the threshold needs 64 bits.
  threshold_ = static_cast<std::uint64_t>(std::llround(rate * kDrawRange));
}

Bytes LineNoise::Carry(const Bytes& bytes) {
  if (threshold_ == 0) {
    return bytes;
  }
  Bytes out;
  out.reserve(bytes.size() + 1);
  for (const std::uint8_t byte : bytes) {
    if (generator_() >= threshold_) {
      out.push_back(byte);
      continue;
    }
    switch (static_cast<Damage>(generator_() % 3)) {
      case Damage::kFlippedBit:
        out.push_back(static_cast<std::uint8_t>(byte ^ (1U << (generator_() % 8))));
        break;
      case Damage::kLost:
        break;
      case Damage::kInserted:
        out.push_back(byte);
        out.push_back(static_cast<std::uint8_t>(generator_() & 0xFF));
        break;
    }
  }
  return out;
}

}  // namespace kr4::sim

/*
 * Checks the random damage done to bytes on the line, first on LineNoise alone and then through a
 * Controller that has a noise rate for each direction. LineNoise::Carry takes bytes and returns
 * them with some flipped, lost or followed by an extra one, as decided by a seed and a rate. Since
 * the seeds are fixed, the statistical tests give the same counts on each run. SessionChunks plays
 * one fixed session, so two results differ only through the faults passed in.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/controller.h"
#include "core/line_noise.h"
#include "link/frames.h"
#include "sim_wire.h"

namespace kr4::sim {
namespace {

using wire::FirmwareBlock;
using wire::TakeAllChunks;

// Seven is odd, so the values 3, 10, 17 and so on run through all 256 byte values before they
// repeat, and neighbouring bytes always differ.
Bytes Stream(std::size_t size) {
  Bytes stream(size);
  for (std::size_t i = 0; i < size; ++i) {
    stream[i] = static_cast<std::uint8_t>(i * 7 + 3);
  }
  return stream;
}

// Every chunk the controller writes over a session that touches each kind of answer: login,
// status, a parameter write and read, a history download, a firmware update with its "!".
std::vector<Bytes> SessionChunks(const Faults& faults) {
  // A new controller for each call restarts the noise from its seed, without which two sessions
  // with equal faults could not be compared.
  Controller controller(ControllerOptions{.historyEntries = 5, .faults = faults});
  std::vector<Bytes> chunks;
  const auto exchange = [&](std::uint8_t code, const Bytes& payload) {
    controller.Receive(BuildRequestFrame(code, payload));
    for (Bytes& chunk : TakeAllChunks(controller)) {
      chunks.push_back(std::move(chunk));
    }
  };
  exchange(1, AsciiBytes("5816"));
  exchange(80, AsciiBytes("G"));
  exchange(7, AsciiBytes("+48600100200"));
  exchange(6, AsciiBytes("G"));
  exchange(73, AsciiBytes("h"));
  exchange(100, AsciiBytes("B"));
  for (std::uint8_t block = 0; block < 3; ++block) {
    exchange(101, FirmwareBlock(block, 0x11));
  }
  return chunks;
}

TEST(SimLineNoise, RateZeroChangesNothing) {
  LineNoise noise(0.0, 99);
  const Bytes stream = Stream(100'000);
  EXPECT_EQ(noise.Carry(stream), stream);
  // A seed alone must have no effect while both rates are zero.
  EXPECT_EQ(SessionChunks({.sendNoise = 0, .receiveNoise = 0, .noiseSeed = 99}), SessionChunks({}));
}

TEST(SimLineNoise, TheSameSeedGivesTheSameDamageHoweverTheBytesAreCut) {
  const Bytes stream = Stream(20'000);
  LineNoise whole(0.05, 42);
  const Bytes damaged = whole.Carry(stream);
  EXPECT_NE(damaged, stream);

  LineNoise byteByByte(0.05, 42);
  Bytes joined;
  for (const std::uint8_t byte : stream) {
    // Carry may return zero, one or two bytes for the one given. The random state has to advance
    // by bytes and not by calls, or cutting the stream differently would change the damage.
    const Bytes out = byteByByte.Carry({byte});
    joined.insert(joined.end(), out.begin(), out.end());
  }
  EXPECT_EQ(joined, damaged);

  LineNoise otherSeed(0.05, 43);
  EXPECT_NE(otherSeed.Carry(stream), damaged);

  const Faults noisy{.sendNoise = 0.05, .receiveNoise = 0.05, .noiseSeed = 7};
  const std::vector<Bytes> first = SessionChunks(noisy);
  // Comparing vectors of chunks is stricter than comparing joined bytes: the chunk boundaries have
  // to repeat as well.
  EXPECT_EQ(SessionChunks(noisy), first);
  EXPECT_NE(first, SessionChunks({}));
}

TEST(SimLineNoise, DamagesAboutTheGivenShareWithEachKindOfDamage) {
  constexpr std::size_t kBytes = 100'000;
  constexpr double kRate = 0.01;
  LineNoise noise(kRate, 5);
  std::size_t flipped = 0;
  std::size_t lost = 0;
  std::size_t inserted = 0;
  // Feeding single bytes makes the kind of damage readable from the result: empty means lost, two
  // bytes mean one was inserted after the original, and one changed byte means a flip.
  for (const std::uint8_t byte : Stream(kBytes)) {
    const Bytes out = noise.Carry({byte});
    if (out.empty()) {
      ++lost;
    } else if (out.size() == 2) {
      EXPECT_EQ(out[0], byte);
      ++inserted;
    } else if (out[0] != byte) {
      EXPECT_EQ(std::popcount(static_cast<unsigned>(out[0] ^ byte)), 1);
      ++flipped;
    }
  }
  // 100,000 bytes at 0.01 give about 1000 damaged ones, accepted from 900 to 1100. Each kind
  // should have a third, about 333, with a margin of about 83.
  const double expected = kBytes * kRate;
  EXPECT_NEAR(static_cast<double>(flipped + lost + inserted), expected, expected * 0.1);
  for (const std::size_t kind : {flipped, lost, inserted}) {
    EXPECT_NEAR(static_cast<double>(kind), expected / 3, expected / 3 * 0.25);
  }
}

TEST(SimLineNoise, ReachesBootloaderAcknowledgementsToo) {
  // At rate 1.0 no byte passes unharmed, so an acknowledgement is altered, lost or lengthened.
  // Only the sending side is noisy; requests still arrive whole, which the bootloader check below
  // relies on.
  Controller controller(ControllerOptions{.faults = {.sendNoise = 1.0}});
  controller.Receive(BuildRequestFrame(100, AsciiBytes("B")));
  ASSERT_TRUE(controller.InBootloader());
  for (std::uint8_t block = 0; block < 20; ++block) {
    controller.Receive(BuildRequestFrame(101, FirmwareBlock(block, 0x22)));
    while (controller.HasOutput()) {
      EXPECT_NE(controller.TakeChunk(), Bytes{'!'});
    }
  }
}

TEST(SimLineNoise, ReceivedNoiseLosesSomeRequestsAndAnswersOnlyTheOneSent) {
  Controller controller(ControllerOptions{.faults = {.receiveNoise = 0.05, .noiseSeed = 3}});
  // With 400 requests about 308 answers are expected, and the final check allows 32 either way.
  constexpr int kRequests = 400;
  int answered = 0;
  for (int i = 0; i < kRequests; ++i) {
    controller.Receive(BuildRequestFrame(6, AsciiBytes("G")));
    controller.LineQuiet();  // as the program does once the line has been silent for a while
    // TakeReplies also checks start bytes and checksums, so a damaged request must lead to silence
    // and not to a malformed or different answer.
    for (const wire::Reply& reply : wire::TakeReplies(controller)) {
      EXPECT_EQ(reply.type, 6);
      ++answered;
    }
  }
  // A five-byte request crosses undamaged with a probability of 0.95^5, about 0.77.
  EXPECT_NEAR(answered, kRequests * 0.77, kRequests * 0.08);
}

TEST(SimLineNoise, RefusesARateOutsideZeroToOne) {
  EXPECT_THROW(LineNoise(1.01, 1), std::invalid_argument);
  EXPECT_THROW(LineNoise(-0.1, 1), std::invalid_argument);
  EXPECT_THROW(Controller(ControllerOptions{.faults = {.sendNoise = 2}}), std::invalid_argument);
  Controller controller;
  EXPECT_THROW(controller.SetFaults({.receiveNoise = -1}), std::invalid_argument);
  // The refused set must not be applied in part: the rate from before the throwing call is still
  // in force.
  EXPECT_EQ(controller.CurrentFaults().receiveNoise, 0);
}

}  // namespace
}  // namespace kr4::sim

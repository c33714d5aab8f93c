/*
 * Feeds hand-made and random byte streams to a ReplyAssembler and checks which frames it hands on
 * and what stays in its receive buffer. A reply frame is the start byte 0x6D, a type, a length,
 * the payload and one checksum byte that adds up what precedes it. Receive calls the handler
 * before it returns, so the tests can compare the collected frames right after it. BootAck stands
 * apart from the frames and reflects the latest receive event.
 */
#include "link/reply_assembler.h"

#include <gtest/gtest.h>

#include <random>

#include "link/frames.h"

namespace kr4 {
namespace {

// The handler captures this, so a Collected has to stay where it was built: in a copy, the
// assembler would still write into the frames of the first object. frames is declared before
// assembler because members are built in that order.
struct Collected {
  std::vector<std::pair<std::uint8_t, Bytes>> frames;
  ReplyAssembler assembler{
      [this](std::uint8_t type, const Bytes& payload) { frames.emplace_back(type, payload); }};
};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TEST(ReplyAssembler, HandsOnAValidFrameAndDropsABadChecksum) {
  Collected good;
  // 0x6D + 0x50 + 0x00 = 0xBD, so this is a complete frame of type 80 (0x50) with an empty
  // payload.
  good.assembler.Receive({0x6D, 0x50, 0x00, 0xBD});
  ASSERT_EQ(good.frames.size(), 1U);
  EXPECT_EQ(good.frames[0].first, 80);
  EXPECT_TRUE(good.frames[0].second.empty());
  EXPECT_TRUE(good.assembler.RxBuffer().empty());

  Collected bad;
  // The checksum is one too high. The other three bytes go as well, since none of them is a start
  // byte.
  bad.assembler.Receive({0x6D, 0x50, 0x00, 0xBE});
  EXPECT_TRUE(bad.frames.empty());
  EXPECT_TRUE(bad.assembler.RxBuffer().empty());
}

TEST(ReplyAssembler, WaitsForAFrameSplitOverSeveralReceiveEvents) {
  Collected c;
  const Bytes frame = BuildReplyFrame(1, AsciiBytes("T:"));
  // The frame has 4 + 2 = 6 bytes. The loop delivers the first five singly and leaves the last for
  // the call below.
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    c.assembler.Receive({frame[i]});
    EXPECT_TRUE(c.frames.empty()) << "handed on before byte " << i + 1;
  }
  c.assembler.Receive({frame.back()});
  ASSERT_EQ(c.frames.size(), 1U);
  EXPECT_EQ(c.frames[0].second, AsciiBytes("T:"));
}

TEST(ReplyAssembler, DropsBytesWithoutAStartByte) {
  Collected c;
  // 0x4D is 'M', which starts requests; in the reply direction it is noise like the rest.
  c.assembler.Receive({0x01, 0x02, 0x4D, 0xFF});
  EXPECT_TRUE(c.frames.empty());
  EXPECT_TRUE(c.assembler.RxBuffer().empty());
}

TEST(ReplyAssembler, KeepsEveryFrameOfOneReceiveEventInOrder) {
  Collected c;
  const Bytes first = BuildReplyFrame(71, Bytes(8, 1));
  const Bytes second = BuildReplyFrame(71, Bytes(8, 2));
  const Bytes third = BuildReplyFrame(70, {});
  c.assembler.Receive(Concat({AsciiBytes("xx"), first, second, AsciiBytes("?"), third}));
  ASSERT_EQ(c.frames.size(), 3U);
  EXPECT_EQ(c.frames[0].second, Bytes(8, 1));
  EXPECT_EQ(c.frames[1].second, Bytes(8, 2));
  EXPECT_EQ(c.frames[2].first, 70);
  EXPECT_TRUE(c.assembler.RxBuffer().empty());
}

TEST(ReplyAssembler, ResumesBehindAFalseStartByte) {
  const Bytes real = BuildReplyFrame(80, Bytes(12, 7));
  struct Case {
    const char* name;
    Bytes stream;
  };
  // In the second case the length 2 makes a supposed frame of six bytes whose sum is 0x74, not the
  // 0x00 found there. Each stream must still yield exactly the good frame behind its false start.
  const Case cases[] = {
      // "m" with a length above 100: only that byte is dropped.
      {"length 101", Concat({{0x6D, 0x01, 101}, real})},
      // "m" whose supposed frame fails the checksum once all its bytes are there.
      {"bad checksum", Concat({{0x6D, 0x05, 0x02, 0x00, 0x00, 0x00}, real})},
      // A corrupted frame directly followed by a good one.
      {"corrupted frame", Concat({{0x6D, 0x50, 0x00, 0xBE}, real})},
  };
  for (const auto& testCase : cases) {
    Collected c;
    c.assembler.Receive(testCase.stream);
    ASSERT_EQ(c.frames.size(), 1U) << testCase.name;
    EXPECT_EQ(c.frames[0].first, 80) << testCase.name;
    EXPECT_EQ(c.frames[0].second, Bytes(12, 7)) << testCase.name;
  }
}

TEST(ReplyAssembler, LengthOf100WaitsFor104Bytes) {
  Collected c;
  const Bytes frame = BuildReplyFrame(6, Bytes(100, 'a'));
  ASSERT_EQ(frame.size(), 104U);
  c.assembler.Receive(Bytes(frame.begin(), frame.end() - 1));
  EXPECT_TRUE(c.frames.empty());
  EXPECT_EQ(c.assembler.RxBuffer().size(), 103U);
  c.assembler.Receive({frame.back()});
  EXPECT_EQ(c.frames.size(), 1U);
}

TEST(ReplyAssembler, BootAckHoldsTheByteOfASingleByteReceiveEventOnly) {
  Collected c;
  c.assembler.Receive({'!'});
  EXPECT_EQ(c.assembler.BootAck(), '!');
  // An event of two bytes puts the value back to '.', and so does the empty event further down.
  c.assembler.Receive({'!', 'x'});
  EXPECT_EQ(c.assembler.BootAck(), '.');
  c.assembler.Receive({'!'});
  c.assembler.Receive({});
  EXPECT_EQ(c.assembler.BootAck(), '.');
  // The single byte is still parsed like any other: it can end a frame.
  const Bytes frame = BuildReplyFrame(3, {});
  c.assembler.Receive(Bytes(frame.begin(), frame.end() - 1));
  c.assembler.Receive({frame.back()});
  EXPECT_EQ(c.frames.size(), 1U);
  EXPECT_EQ(c.assembler.BootAck(), frame.back());
}

TEST(ReplyAssembler, BytesArrivingWhileAFrameIsHandedOnAreParsedAfterItOnce) {
  std::vector<std::uint8_t> types;
  const Bytes second = BuildReplyFrame(71, Bytes(8, 0));
  // Lets the handler reach the assembler that calls it. It must be set before the first Receive,
  // because the handler uses it unchecked.
  ReplyAssembler* self = nullptr;
  ReplyAssembler assembler([&](std::uint8_t type, const Bytes&) {
    types.push_back(type);
    if (type == 73) {
      self->Receive(second);  // a receive event let in by the handler
      EXPECT_EQ(types.size(), 1U) << "a nested receive event must not hand frames on";
    }
  });
  self = &assembler;
  assembler.Receive(BuildReplyFrame(73, {0x10, 0x00}));
  EXPECT_EQ(types, (std::vector<std::uint8_t>{73, 71}));
  EXPECT_TRUE(assembler.RxBuffer().empty());
}

TEST(ReplyAssembler, RandomStreamsNeverCrashAndValidFramesSurviveNoise) {
  // The fixed seed gives the same streams on each run, so a failing round can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 300; ++round) {
    Collected c;
    Bytes stream;
    int planted = 0;
    for (int piece = 0; piece < 20; ++piece) {
      if (random() % 3 == 0) {
        const Bytes payload(random() % 20, static_cast<std::uint8_t>(random()));
        const Bytes frame = BuildReplyFrame(200, payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
        ++planted;
      } else {
        // Noise without the start byte, so every planted frame must come through.
        for (unsigned n = random() % 8; n > 0; --n) {
          std::uint8_t b = static_cast<std::uint8_t>(random());
          stream.push_back(b == kReplyStart ? 0 : b);
        }
      }
    }
    for (std::size_t at = 0; at < stream.size();) {
      const std::size_t take = std::min<std::size_t>(1 + random() % 9, stream.size() - at);
      c.assembler.Receive(
          Bytes(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + take)));
      at += take;
    }
    EXPECT_EQ(static_cast<int>(c.frames.size()), planted) << "round " << round;
  }
  for (int round = 0; round < 300; ++round) {
    Collected c;
    Bytes stream(random() % 400);
    for (auto& b : stream) b = static_cast<std::uint8_t>(random());
    c.assembler.Receive(stream);
    // The longest frame takes 3 + 100 + 1 = 104 bytes and is decided once they are there, so at
    // most 103 can be left waiting.
    EXPECT_LE(c.assembler.RxBuffer().size(), 103U);
  }
}

}  // namespace
}  // namespace kr4

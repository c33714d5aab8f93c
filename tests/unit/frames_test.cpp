/*
 * Checks the bytes of built frames, the wrap of their checksum and the longest payload each
 * builder takes.
 */
#include <gtest/gtest.h>

#include "link/frames.h"

namespace kr4 {
namespace {

TEST(RequestFrame, MatchesTheKnownWireBytes) {
  EXPECT_EQ(BuildRequestFrame(80, AsciiBytes("G")), (Bytes{0x4D, 0x50, 0x01, 0x47, 0xE5}));
  EXPECT_EQ(BuildRequestFrame(2, AsciiBytes("W")), (Bytes{0x4D, 0x02, 0x01, 0x57, 0xA7}));
  // With no payload the checksum follows the zero length directly: 0x4D + 0x03 + 0x00 = 0x50.
  EXPECT_EQ(BuildRequestFrame(3, {}), (Bytes{0x4D, 0x03, 0x00, 0x50}));
}

TEST(RequestFrame, ChecksumWrapsModulo256OverTheLongestPayload) {
  const Bytes payload(252, 0xFF);
  const Bytes frame = BuildRequestFrame(101, payload);
  ASSERT_EQ(frame.size(), 256U);
  EXPECT_EQ(frame[2], 252);
  // 430 + 64260 = 64690, which leaves 178 modulo 256.
  const unsigned sum = 0x4D + 101 + 252 + 252U * 0xFF;
  EXPECT_EQ(frame.back(), sum % 256);
}

TEST(RequestFrame, RefusesAPayloadNoLengthByteCanCarry) {
  // Requests may carry 252 bytes but replies only 100, so each builder has its own limit.
  EXPECT_THROW(BuildRequestFrame(5, Bytes(253, 'a')), FrameTooLong);
  EXPECT_THROW(BuildReplyFrame(5, Bytes(101, 'a')), FrameTooLong);
  EXPECT_NO_THROW(BuildReplyFrame(5, Bytes(100, 'a')));
}

}  // namespace
}  // namespace kr4

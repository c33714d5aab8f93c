/*
 * Pins the bytes a clock time becomes on the wire, and the rule for a new password.
 */
#include "session/clock_bytes.h"

#include <gtest/gtest.h>

#include "link/frames.h"
#include "link/link.h"
#include "session/password_rules.h"

namespace kr4 {
namespace {

// The year travels as 2024 - 2000 = 0x18. The last byte is the sum of those before it, 0xD5.
TEST(ClockBytesTest, SetClockFrameForAMorningIn2024) {
  const ClockTime time{2024, 3, 5, 7, 8, 9};
  EXPECT_EQ(BuildRequestFrame(request::kSetClock, ClockBytes(time)),
            (Bytes{0x4D, 0x4A, 0x06, 0x18, 0x03, 0x05, 0x07, 0x08, 0x09, 0xD5}));
}

// Here the sum passes one byte: it comes to 0x1B8, of which 0xB8 is kept.
TEST(ClockBytesTest, LastSecondOf2099) {
  const Bytes payload = ClockBytes(ClockTime{2099, 12, 31, 23, 59, 59});
  EXPECT_EQ(payload, (Bytes{0x63, 0x0C, 0x1F, 0x17, 0x3B, 0x3B}));
  EXPECT_EQ(BuildRequestFrame(request::kSetClock, payload).back(), 0xB8);
}

// The year byte starts again at 0 after 99.
TEST(ClockBytesTest, CenturyYearGivesZero) { EXPECT_EQ(ClockBytes(ClockTime{2100, 1, 1, 0, 0, 0})[0], 0); }

// The last refused entry has full-width digits, which are not ASCII.
TEST(NewPasswordTest, OnlyExactlyFourDigits) {
  EXPECT_TRUE(IsValidNewPassword("5816"));
  EXPECT_TRUE(IsValidNewPassword("0000"));
  for (const char* refused : {"", "123", "12345", "123456", "12a4", "12 4", "+123", "１２３４"}) {
    EXPECT_FALSE(IsValidNewPassword(refused)) << refused;
  }
}

}  // namespace
}  // namespace kr4

/*
 * Checks the decoding of the history header: a two-byte memory size and the PC clock become five
 * text lines and a gauge maximum. The clock is passed in, so the expected lines stay fixed.
 */
#include "history/history_header.h"

#include <gtest/gtest.h>

namespace kr4 {
namespace {

const ClockTime kNow{2024, 3, 5, 7, 8, 9};

TEST(DecodeHistoryHeader, DateAndTimeLinesTakeThePcClockPaddedToTheirWidth) {
  const auto header = DecodeHistoryHeader({0x10, 0x00}, kNow);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->lines[0], " Wydruk zdarzeń z dnia :  2024-03-05");
  EXPECT_EQ(header->lines[1], " Godzina wydruku zdarzeń : 07:08:09");
  EXPECT_EQ(header->lines[3], " " + std::string(73, '*'));
  EXPECT_EQ(header->lines[4], " ");

  const auto late = DecodeHistoryHeader({0x10, 0x00}, ClockTime{2031, 12, 31, 23, 59, 58});
  EXPECT_EQ(late->lines[0], " Wydruk zdarzeń z dnia :  2031-12-31");
  EXPECT_EQ(late->lines[1], " Godzina wydruku zdarzeń : 23:59:58");
}

// Eight bytes make one entry, and a remainder is dropped from the count but kept in the gauge: 100
// bytes give 12 entries and a maximum of 100. Both stop at 4095 entries, which is 4095 * 8 = 32760
// bytes. Bytes after the first two are ignored.
TEST(DecodeHistoryHeader, TheSizeIsLittleEndianAndCountedUpTo4095Entries) {
  struct Case {
    Bytes payload;
    std::string countLine;
    std::uint16_t gaugeMaximum;
  };
  const Case cases[] = {
      {{0x00, 0x00}, " 0 zdarzeń w pamięci", 0},        {{0x10, 0x00}, " 2 zdarzeń w pamięci", 16},
      {{0x00, 0x01}, " 32 zdarzeń w pamięci", 256},     {{0x64, 0x00}, " 12 zdarzeń w pamięci", 100},
      {{0xF8, 0x7F}, " 4095 zdarzeń w pamięci", 32760}, {{0xF9, 0x7F}, " 4095 zdarzeń w pamięci", 32760},
      {{0xFF, 0xFF}, " 4095 zdarzeń w pamięci", 32760}, {{0x10, 0x00, 0x55}, " 2 zdarzeń w pamięci", 16},
  };
  for (const Case& c : cases) {
    const auto header = DecodeHistoryHeader(c.payload, kNow);
    ASSERT_TRUE(header.has_value()) << c.countLine;
    EXPECT_EQ(header->lines[2], c.countLine);
    EXPECT_EQ(header->gaugeMaximum, c.gaugeMaximum) << c.countLine;
  }
}

TEST(DecodeHistoryHeader, APayloadShorterThanTheSizeIsNoHeader) {
  EXPECT_FALSE(DecodeHistoryHeader({}, kNow).has_value());
  EXPECT_FALSE(DecodeHistoryHeader({0x10}, kNow).has_value());
}

}  // namespace
}  // namespace kr4

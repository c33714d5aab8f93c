/*
 * Pins down how one-byte temperature codes turn into text and how the step functions move between
 * them. Thresholds are plain offsets from 128, while corrections keep a sign in the top bit and
 * quarter degrees in the other seven. Because of that sign, the correction steps have to treat
 * zero specially, and the walks down and up check that both directions agree.
 */
#include "config/temperature_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kr4 {
namespace {

// Degrees are the code minus 128, so 132 gives +4 and 0 gives -128. The plus sign is part of the
// text, even for zero, and std::stoi accepts it.
TEST(TemperatureCodesTest, ThresholdTexts) {
  const struct {
    std::uint8_t code;
    const char* text;
  } cases[] = {{132, "+4"}, {138, "+10"},  {128, "+0"}, {127, "-1"},
               {0, "-128"}, {255, "+127"}, {120, "-8"}, {140, "+12"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTempThreshold(c.code), c.text) << int{c.code};
    EXPECT_EQ(ThresholdDegrees(c.code), std::stoi(c.text)) << int{c.code};
  }
}

TEST(TemperatureCodesTest, StartValues) {
  EXPECT_EQ(FormatTempThreshold(kTempMinStartCode), "+4");
  EXPECT_EQ(FormatTempThreshold(kTempMaxStartCode), "+10");
  EXPECT_EQ(FormatTempCorrection(kTempCorrectionStartCode), "+0,0");
}

// The ends hold their value; plain eight-bit arithmetic would wrap 0 to 255 and jump from the
// coldest threshold to the warmest.
TEST(TemperatureCodesTest, ThresholdStepsStopAtTheirEnds) {
  EXPECT_EQ(ThresholdStepDown(0), 0);
  EXPECT_EQ(ThresholdStepDown(132), 131);
  EXPECT_EQ(ThresholdStepUp(255), 255);
  EXPECT_EQ(ThresholdStepUp(127), 128);
}

// Code 129 is the sign bit plus 1, so -0,25; 254 is the sign bit plus 126 quarters, so -31,50.
// Whole degrees get one decimal and the others two, with a comma between.
TEST(TemperatureCodesTest, CorrectionTexts) {
  const struct {
    std::uint8_t code;
    const char* text;
  } cases[] = {
      {0, "+0,0"},   {1, "+0,25"},    {2, "+0,50"},    {3, "+0,75"},   {4, "+1,0"},
      {5, "+1,25"},  {127, "+31,75"}, {128, "+0,0"},   {129, "-0,25"}, {130, "-0,50"},
      {132, "-1,0"}, {254, "-31,50"}, {255, "-31,75"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTempCorrection(c.code), c.text) << int{c.code};
  }
}

TEST(TemperatureCodesTest, CorrectionWalksDownThroughZeroAndStopsAtMinus31_50) {
  std::vector<std::uint8_t> walk{2};
  for (int step = 0; step < 4; ++step) walk.push_back(CorrectionStepDown(walk.back()));
  // Below 0 the walk goes straight to 129, because 128 would show zero a second time. From there
  // the code grows as the temperature falls.
  EXPECT_EQ(walk, (std::vector<std::uint8_t>{2, 1, 0, 129, 130}));
  EXPECT_EQ(CorrectionStepDown(253), 254);
  EXPECT_EQ(CorrectionStepDown(254), 254);
  // Code 255 (-31,75) lies below the end of the walk, and a step down brings it to 254.
  EXPECT_EQ(CorrectionStepDown(255), 254);
  EXPECT_EQ(CorrectionStepDown(128), 128);
}

TEST(TemperatureCodesTest, CorrectionWalksUpThroughZeroAndStopsAtPlus31_75) {
  std::vector<std::uint8_t> walk{131};
  for (int step = 0; step < 4; ++step) walk.push_back(CorrectionStepUp(walk.back()));
  EXPECT_EQ(walk, (std::vector<std::uint8_t>{131, 130, 129, 0, 1}));
  EXPECT_EQ(CorrectionStepUp(126), 127);
  EXPECT_EQ(CorrectionStepUp(127), 127);
  EXPECT_EQ(CorrectionStepUp(128), 127);
  EXPECT_EQ(CorrectionStepUp(255), 254);
}

TEST(TemperatureCodesTest, CorrectionStepsAreInverseOverTheirWholeRange) {
  // Every code the spin buttons can reach, walked from the bottom to the top and back.
  std::vector<std::uint8_t> up{254};
  while (up.back() != 127) up.push_back(CorrectionStepUp(up.back()));
  // The negative codes 254 down to 129 make 126 and the codes 0 to 127 make 128. A skipped or
  // repeated code would change this sum of 254.
  EXPECT_EQ(up.size(), 126U + 128U);
  std::vector<std::uint8_t> down{127};
  while (down.back() != 254) down.push_back(CorrectionStepDown(down.back()));
  EXPECT_EQ(std::vector<std::uint8_t>(down.rbegin(), down.rend()), up);
}

// Only the low byte of the minutes counts: 300 is 256 + 44, so its steps give 43 and 45. A step
// down from 1 stays at 1, one from 0 stays at 0, and a step up stops at 255.
TEST(TemperatureCodesTest, IntervalStepsOnTheLowEightBits) {
  const struct {
    int minutes;
    std::uint8_t down;
    std::uint8_t up;
  } cases[] = {{60, 59, 61}, {1, 1, 2}, {255, 254, 255}, {0, 0, 1}, {300, 43, 45}, {256, 0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntervalStepDown(c.minutes), c.down) << c.minutes;
    EXPECT_EQ(IntervalStepUp(c.minutes), c.up) << c.minutes;
  }
}

}  // namespace
}  // namespace kr4

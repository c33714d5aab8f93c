/*
 * Checks how the history chart's axes are divided: clock times become seconds, seconds become
 * labels, and a range becomes a list of ticks. ChartSeconds refuses impossible dates with nullopt,
 * while ChartTimeLabel turns seconds back into text. DegreeTicks and TimeTicks take a range and
 * the most ticks allowed, and the tests compare their labels with fixed lists or check their
 * positions by rule.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "history/history_chart_ticks.h"
#include "history/history_chart_time.h"

namespace kr4 {
namespace {

// 2024-03-05 06:10:00 on the chart's clock, as `date -u -d "2024-03-05 06:10" +%s` counts it.
constexpr std::int64_t kMarch5At0610 = 1709619000;

TEST(ChartSeconds, CountsTheControllersClockWithoutATimeZone) {
  EXPECT_EQ(ChartSeconds({2024, 3, 5, 6, 10, 0}), kMarch5At0610);
  EXPECT_EQ(ChartSeconds({2000, 1, 1, 0, 0, 0}), 946684800);
  EXPECT_EQ(ChartSeconds({2024, 2, 29, 23, 59, 59}), 1709251199);
  // 9025257599 is beyond what 32 bits hold, so the seconds need a 64-bit type to reach the year
  // 2255.
  EXPECT_EQ(ChartSeconds({2255, 12, 31, 23, 59, 59}), 9025257599);
  // The hour Polish clocks skip on 2024-03-31 is an hour like any other.
  EXPECT_EQ(*ChartSeconds({2024, 3, 31, 3, 0, 0}) - *ChartSeconds({2024, 3, 31, 2, 0, 0}), 3600);
}

// A field out of range must give nullopt rather than roll over into the next month, day or minute.
// 2023-02-29 fails because 2023 is no leap year, though the same day of 2024 is accepted above.
TEST(ChartSeconds, NoRealDateOrTimeIsNoMoment) {
  const HistoryTime notReal[] = {
      {2024, 0, 5, 6, 10, 0},   {2024, 13, 5, 6, 10, 0}, {2024, 15, 5, 6, 10, 0},
      {2024, 257, 5, 6, 10, 0},  // a month a byte would take for January
      {2024, 3, 0, 6, 10, 0},   {2024, 3, 32, 6, 10, 0}, {2024, 4, 31, 6, 10, 0},
      {2023, 2, 29, 6, 10, 0},  {2024, 3, 5, 24, 0, 0},  {2024, 3, 5, 6, 60, 0},
      {2024, 3, 5, 6, 255, 0},  {2024, 3, 5, 6, 10, 60}, {2024, 3, 5, -1, 10, 0},
  };
  for (const HistoryTime& time : notReal) {
    EXPECT_EQ(ChartSeconds(time), std::nullopt) << time.year << '-' << time.month << '-' << time.day << ' '
                                                << time.hour << ':' << time.minute << ':' << time.second;
  }
}

TEST(ChartTimeLabel, TheTimeOverTheDateWithTheSecondsWhenAsked) {
  EXPECT_EQ(ChartTimeLabel(kMarch5At0610, false), "06:10\n05.03.24");
  EXPECT_EQ(ChartTimeLabel(kMarch5At0610 + 30, true), "06:10:30\n05.03.24");
  EXPECT_EQ(ChartTimeLabel(946684800, false), "00:00\n01.01.00");
  EXPECT_EQ(ChartTimeLabel(9025257599, true), "23:59:59\n31.12.55");
  // Half a minute before zero belongs to the last day of 1969. Division that rounds towards zero
  // would put it in day 0, so the day has to be rounded down.
  EXPECT_EQ(ChartTimeLabel(-30, true), "23:59:30\n31.12.69");  // days count down before 1970 too
}

std::vector<double> At(const std::vector<ChartTick>& ticks) {
  std::vector<double> at;
  for (const ChartTick& tick : ticks) {
    at.push_back(tick.at);
  }
  return at;
}

std::vector<std::string> Labels(const std::vector<ChartTick>& ticks) {
  std::vector<std::string> labels;
  for (const ChartTick& tick : ticks) {
    labels.push_back(tick.label);
  }
  return labels;
}

// The expected steps are 1, 2 or 5 times a power of ten. For 120..980 with four ticks at most, a
// step of 100 would give eight ticks from 200 to 900, so 200 is taken. Labels carry a decimal only
// when the step is below one degree, and then whole values show it too, as in "22,0".
TEST(DegreeTicks, TheFinestRoundStepThatFitsWithCommaDecimals) {
  struct Case {
    double bottom;
    double top;
    int most;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {-3, 53, 10, {"0", "10", "20", "30", "40", "50"}},  // 5 would give 11
      {-13, 43, 6, {"-10", "0", "10", "20", "30", "40"}},
      {-12.5, -2.5, 5, {"-12", "-10", "-8", "-6", "-4"}},
      {21.7, 23.9, 5, {"22,0", "22,5", "23,0", "23,5"}},
      {0.2, 1.1, 10, {"0,2", "0,3", "0,4", "0,5", "0,6", "0,7", "0,8", "0,9", "1,0", "1,1"}},
      {-0.3, 0.3, 3, {"-0,2", "0,0", "0,2"}},
      {-0.3, 4, 1, {"0"}},  // never "-0"
      {120, 980, 4, {"200", "400", "600", "800"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Labels(DegreeTicks(c.bottom, c.top, c.most)), c.labels) << c.bottom << ".." << c.top;
  }
}

// Checks the rules over a hundred ranges instead of exact labels. The 1e-9 margins allow for
// rounding in the doubles, and each later gap is compared with the first one.
TEST(DegreeTicks, EvenlySpacedInsideTheRangeAndNeverTooMany) {
  for (const double bottom : {-55.0, -3.0, -0.05, 0.0, 17.3}) {
    for (const double span : {1.0, 2.7, 9.9, 56.0, 182.0}) {
      for (const int most : {1, 2, 5, 10}) {
        const std::vector<double> at = At(DegreeTicks(bottom, bottom + span, most));
        const std::string what =
            std::to_string(bottom) + "+" + std::to_string(span) + " " + std::to_string(most);
        ASSERT_LE(at.size(), static_cast<std::size_t>(most)) << what;
        for (std::size_t i = 0; i < at.size(); ++i) {
          EXPECT_GE(at[i], bottom - 1e-9) << what;
          EXPECT_LE(at[i], bottom + span + 1e-9) << what;
          if (i >= 2) {
            EXPECT_NEAR(at[i] - at[i - 1], at[1] - at[0], 1e-9) << what;
          }
        }
      }
    }
  }
  // A range without height has no ticks, even though 5 itself is a round value.
  EXPECT_TRUE(DegreeTicks(5, 5, 10).empty());
}

// An hour from 06:10 holds seven ten-minute marks, one over the limit of six, so quarters are
// used. From 06:10 to 12:10 with two ticks at most, steps of two hours would give 08, 10 and 12,
// so the step is three hours.
TEST(TimeTicks, RoundMomentsWithTheSecondsOnlyWhenTheyAreApart) {
  struct Case {
    const char* what;
    double left;
    double right;
    int most;
    std::vector<std::string> labels;
  };
  const double at0610 = kMarch5At0610;
  const Case cases[] = {
      {"an hour: quarters, as ten minutes give 7",
       at0610,
       at0610 + 3600,
       6,
       {"06:15\n05.03.24", "06:30\n05.03.24", "06:45\n05.03.24", "07:00\n05.03.24"}},
      {"two days: midnights",
       at0610 - 600,
       at0610 - 600 + 2 * 86400,
       3,
       {"00:00\n06.03.24", "00:00\n07.03.24"}},
      {"a minute and a half: ten seconds",
       at0610,
       at0610 + 90,
       10,
       {"06:10:00\n05.03.24", "06:10:10\n05.03.24", "06:10:20\n05.03.24", "06:10:30\n05.03.24",
        "06:10:40\n05.03.24", "06:10:50\n05.03.24", "06:11:00\n05.03.24", "06:11:10\n05.03.24",
        "06:11:20\n05.03.24", "06:11:30\n05.03.24"}},
      {"six hours: hours, three apart", at0610, at0610 + 6 * 3600, 2, {"09:00\n05.03.24", "12:00\n05.03.24"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Labels(TimeTicks(c.left, c.right, c.most)), c.labels) << c.what;
  }
}

TEST(TimeTicks, YearsOfLogStillGetAFewLines) {
  const double left = kMarch5At0610;
  const std::vector<double> at = At(TimeTicks(left, left + 3 * 365 * 86400.0, 4));
  // This must stop the test when ticks are lacking, since at[0] is read below.
  ASSERT_GE(at.size(), 2u);
  EXPECT_LE(at.size(), 4u);
  EXPECT_EQ(std::fmod(at[0], 86400), 0.0) << "at midnight";
}

}  // namespace
}  // namespace kr4

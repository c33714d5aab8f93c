#include "history/history_chart_zoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "history/history_chart_clip.h"

namespace kr4 {

// The range's four ends, for gtest's messages.
void PrintTo(const ChartRange& range, std::ostream* out) {
  *out << '{' << range.left << ", " << range.right << ", " << range.bottom << ", " << range.top << '}';
}

void PrintTo(const ChartSegment& segment, std::ostream* out) {
  *out << '(' << segment.from.seconds << ", " << segment.from.degrees << ")-(" << segment.to.seconds << ", "
       << segment.to.degrees << ')';
}

namespace {

// A thousand seconds, from -10 to +10 degrees.
constexpr ChartRange kWhole{0, 1000, -10, 10};

TEST(ChartZoom, TheWheelKeepsThePointUnderThePointerInItsPlace) {
  ChartZoom zoom(kWhole);
  EXPECT_EQ(zoom.Visible(), kWhole);
  // A quarter from the left, half way up.
  zoom.ZoomAround({250, 0}, 0.8);
  EXPECT_EQ(zoom.Visible(), (ChartRange{50, 850, -8, 8}));
  // Three more notches around another point: it keeps its share of each axis.
  const ChartPoint at{700, 5};
  const ChartRange before = zoom.Visible();
  zoom.ZoomAround(at, 0.8 * 0.8 * 0.8);
  const ChartRange& after = zoom.Visible();
  EXPECT_NEAR(after.Seconds(), before.Seconds() * 0.512, 1e-9);
  EXPECT_NEAR((at.seconds - after.left) / after.Seconds(), (at.seconds - before.left) / before.Seconds(),
              1e-12);
  EXPECT_NEAR((at.degrees - after.bottom) / after.Degrees(), (at.degrees - before.bottom) / before.Degrees(),
              1e-12);
}

TEST(ChartZoom, OutNeverShowsMoreThanTheWholeChart) {
  ChartZoom zoom(kWhole);
  zoom.ZoomInto({900, 1000, -10, 10});
  // Four times as much around 950 would reach 1150: the range moves back inside instead.
  zoom.ZoomAround({950, 0}, 4);
  EXPECT_EQ(zoom.Visible(), (ChartRange{600, 1000, -10, 10}));
  zoom.ZoomAround({950, 0}, 10);
  EXPECT_EQ(zoom.Visible(), kWhole);
  zoom.ZoomAround({500, 0}, 1.25);
  EXPECT_EQ(zoom.Visible(), kWhole);
}

TEST(ChartZoom, NeitherAxisClosesInPastAMinuteOrADegree) {
  ChartZoom zoom(kWhole);
  // A rectangle too small is widened around its middle.
  zoom.ZoomInto({100, 110, 1.5, 1.25});
  EXPECT_EQ(zoom.Visible(), (ChartRange{75, 135, 0.875, 1.875}));
  // Against the edge, it is widened into the chart.
  zoom.ZoomInto({0, 10, -10, -9.9});
  EXPECT_EQ(zoom.Visible(), (ChartRange{0, 60, -10, -9}));
  // The wheel stops there, and a notch that changes nothing is no step to go back out of.
  zoom.ZoomAround({30, -9.5}, 0.8);
  EXPECT_EQ(zoom.Visible(), (ChartRange{0, 60, -10, -9}));
  zoom.StepBack();
  EXPECT_EQ(zoom.Visible(), (ChartRange{75, 135, 0.875, 1.875}));
}

TEST(ChartZoom, TheRightButtonStepsBackOutTheWayIn) {
  ChartZoom zoom(kWhole);
  zoom.ZoomAround({500, 0}, 0.5);
  const ChartRange wheeled = zoom.Visible();
  zoom.ZoomInto({400, 600, 2, -3});  // drawn from either corner
  EXPECT_EQ(zoom.Visible(), (ChartRange{400, 600, -3, 2}));
  zoom.StepBack();
  EXPECT_EQ(zoom.Visible(), wheeled);
  zoom.StepBack();
  EXPECT_EQ(zoom.Visible(), kWhole);
  zoom.StepBack();
  EXPECT_EQ(zoom.Visible(), kWhole);
}

TEST(ChartZoom, AfterTheWheelTakesItOutAStepBackNeverGoesIn) {
  ChartZoom zoom(kWhole);
  zoom.ZoomInto({0, 500, -10, 0});
  zoom.ZoomInto({100, 200, -5, -3});
  // Out past both: neither is a step back out any more.
  zoom.ZoomAround({150, -4}, 8);
  EXPECT_EQ(zoom.Visible(), (ChartRange{0, 800, -10, 6}));
  zoom.StepBack();
  EXPECT_EQ(zoom.Visible(), kWhole);
}

TEST(ChartZoom, ResetShowsTheWholeChartAndForgetsTheSteps) {
  ChartZoom zoom(kWhole);
  zoom.ZoomInto({0, 500, -10, 0});
  zoom.ZoomInto({100, 200, -5, -3});
  zoom.Reset();
  EXPECT_EQ(zoom.Visible(), kWhole);
  zoom.StepBack();
  EXPECT_EQ(zoom.Visible(), kWhole);
}

TEST(SegmentsWithin, TheLineIsCutAtTheRangesEdges) {
  constexpr ChartRange kRange{0, 10, 0, 10};
  struct Case {
    const char* what;
    ChartPoint from;
    ChartPoint to;
    std::vector<ChartSegment> inside;
  };
  const Case cases[] = {
      {"inside", {1, 1}, {9, 5}, {{{1, 1}, {9, 5}}}},
      {"across", {-10, 5}, {30, 5}, {{{0, 5}, {10, 5}}}},
      {"through two corners", {-5, -5}, {15, 15}, {{{0, 0}, {10, 10}}}},
      {"out of the top", {5, 5}, {5, 15}, {{{5, 5}, {5, 10}}}},
      {"right of it", {11, 1}, {30, 9}, {}},
      {"past a corner, its ends beside and above", {-5, 8}, {5, 18}, {}},
      {"upright, left of it", {-1, 0}, {-1, 10}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsWithin({c.from, c.to}, kRange), c.inside) << c.what;
  }
  // Each piece of a longer line on its own.
  EXPECT_EQ(SegmentsWithin({{-5, 5}, {5, 5}, {5, 15}, {20, 15}}, kRange),
            (std::vector<ChartSegment>{{{0, 5}, {5, 5}}, {{5, 5}, {5, 10}}}));
  EXPECT_TRUE(SegmentsWithin({{5, 5}}, kRange).empty());
}

// A live session grows at the right: followed while shown whole, left alone once zoomed in.
TEST(ChartZoom, AGrowingChartIsFollowedUntilZoomedIn) {
  ChartZoom zoom(kWhole);
  constexpr ChartRange kLonger{0, 1500, -10, 10};
  zoom.Grow(kLonger);
  EXPECT_EQ(zoom.Visible(), kLonger);
  zoom.ZoomInto({100, 200, -5, 5});
  const ChartRange zoomed = zoom.Visible();
  zoom.Grow({0, 2000, -10, 10});
  EXPECT_EQ(zoom.Visible(), zoomed);
  zoom.Reset();
  EXPECT_EQ(zoom.Visible(), (ChartRange{0, 2000, -10, 10})) << "out to the new whole";
}

// An hour of polls (2,400 replies) on a plot 500 pixels wide draws no more than four points a
// column, keeps the line's extremes and its ends, and a sparse line whole.
TEST(ThinnedToColumns, NoMoreThanFourPointsAColumnWithTheExtremesKept) {
  std::vector<ChartPoint> hour;
  for (int reply = 0; reply < 2400; ++reply) {
    hour.push_back({reply * 1.5, (reply * 37 % 101) / 10.0 - 5});
  }
  hour[1234].degrees = 9.5;
  hour[1777].degrees = -9.5;
  constexpr double kColumns = 500;
  const ChartRange range{0, 3600, -10, 10};
  const std::vector<ChartPoint> thinned = ThinnedToColumns(hour, range, kColumns);
  EXPECT_LE(thinned.size(), 4 * static_cast<std::size_t>(kColumns));
  EXPECT_GE(thinned.size(), 2 * static_cast<std::size_t>(kColumns));
  for (const ChartPoint& kept : {hour.front(), hour[1234], hour[1777], hour.back()}) {
    EXPECT_NE(std::find(thinned.begin(), thinned.end(), kept), thinned.end()) << kept.seconds;
  }
  EXPECT_TRUE(std::is_sorted(thinned.begin(), thinned.end(),
                             [](const ChartPoint& a, const ChartPoint& b) { return a.seconds < b.seconds; }));
  // Zoomed in to a minute, every point of it stays.
  const std::vector<ChartPoint> minute = ThinnedToColumns(hour, {600, 660, -10, 10}, kColumns);
  EXPECT_EQ(std::count_if(minute.begin(), minute.end(),
                          [](const ChartPoint& point) { return point.seconds >= 600 && point.seconds <= 660; }),
            41);
  const std::vector<ChartPoint> sparse{{0, 1}, {900, 2}, {1800, 1}};
  EXPECT_EQ(ThinnedToColumns(sparse, range, kColumns), sparse);
}

}  // namespace
}  // namespace kr4

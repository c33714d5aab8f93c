#pragma once

#include <vector>

#include "history/history_chart_range.h"

namespace kr4 {

// A straight piece of the temperature line.
struct ChartSegment {
  ChartPoint from;
  ChartPoint to;

  friend bool operator==(const ChartSegment&, const ChartSegment&) = default;
};

// The pieces of the line through `points` that lie in `range`, cut at its edges. Deep in a
// zoom the line's far ends lie millions of pixels away, past what a painter's rasterizer
// holds; cut here, nothing drawn leaves the plot.
std::vector<ChartSegment> SegmentsWithin(const std::vector<ChartPoint>& points, const ChartRange& range);

// The points of a line that a plot `columns` pixels wide, showing `range`, needs to draw it
// alike: of the points that follow one another in one column of pixels only the first, the
// lowest, the highest and the last, in their order. A day of polls then draws no more than
// four points a column, whatever the zoom; a line of fewer points is kept whole.
std::vector<ChartPoint> ThinnedToColumns(const std::vector<ChartPoint>& points, const ChartRange& range,
                                         double columns);

}  // namespace kr4

#pragma once

#include <vector>

#include "history/history_chart_range.h"

namespace kr4 {

// What part of the chart is shown, and the ranges shown before each step in, so that the
// right button goes back out the way the operator came in. Nothing outside the whole range
// is ever shown, and neither axis closes in past a minute or a degree: the log's moments are
// whole seconds and its readings tenths of a degree, so closer in there is nothing more to see.
class ChartZoom {
 public:
  explicit ChartZoom(const ChartRange& whole);

  const ChartRange& Visible() const { return visible_; }

  // The wheel: each axis shows `share` of its span (below 1 in, above 1 out), and the point
  // `at` stays where it was.
  void ZoomAround(const ChartPoint& at, double share);
  // A rectangle drawn over the plot.
  void ZoomInto(const ChartRange& area);
  // Back to what was shown before the last step in; the whole chart when there is none.
  void StepBack();
  void Reset();
  // The chart has grown to `whole`: shown whole, it now shows the new whole; zoomed in, it
  // stays where the operator put it, and may be zoomed out to the new whole.
  void Grow(const ChartRange& whole);

 private:
  void StepIn(const ChartRange& next);

  ChartRange whole_;
  ChartRange visible_;
  std::vector<ChartRange> before_;  // what each step in left, the latest last
};

}  // namespace kr4

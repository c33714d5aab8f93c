#pragma once

#include <QPointF>
#include <QRectF>

#include "history/history_chart_range.h"

namespace kr4 {

// Between the chart's seconds and degrees and the places of a plot that shows `visible`:
// time to the right, degrees up.
class ChartMapping {
 public:
  ChartMapping(const QRectF& plot, const ChartRange& visible) : plot_(plot), visible_(visible) {}

  double X(double seconds) const {
    return plot_.left() + (seconds - visible_.left) / visible_.Seconds() * plot_.width();
  }
  double Y(double degrees) const {
    return plot_.bottom() - (degrees - visible_.bottom) / visible_.Degrees() * plot_.height();
  }
  QPointF ToPlot(const ChartPoint& point) const { return {X(point.seconds), Y(point.degrees)}; }
  ChartPoint ToChart(const QPointF& at) const {
    return {visible_.left + (at.x() - plot_.left()) / plot_.width() * visible_.Seconds(),
            visible_.bottom + (plot_.bottom() - at.y()) / plot_.height() * visible_.Degrees()};
  }

 private:
  QRectF plot_;
  ChartRange visible_;
};

}  // namespace kr4

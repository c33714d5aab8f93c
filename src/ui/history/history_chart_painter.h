#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

#include "history/history_chart_data.h"
#include "history/history_chart_ticks.h"

class QFontMetricsF;
class QPainter;
class QPaintDevice;

namespace kr4 {

// Draws a chart into a rectangle of any paint device, so that the window, its PNG and its
// printout show the same: the title, the plot with its grid, lines, thresholds and markers,
// the axes with their labels and titles, and the legend below. A chart of several quantities
// gives each its own axis over a band of the plot; a log's chart has the one of degrees. Every size follows the
// font's height, so the chart reads alike under any font and resolution. It draws on white
// with dark text, as a printed page is, whatever the desktop's colours.
class HistoryChartPainter {
 public:
  // `font` should be in pixels, so that a painter scaled to a page scales the text with
  // everything else.
  HistoryChartPainter(const HistoryChart& chart, const QFont& font);

  // Where the plot lies inside the axes when the chart fills `bounds` and shows `visible`,
  // with the text as `device` measures it.
  QRectF PlotArea(const QRectF& bounds, const ChartRange& visible, const QPaintDevice& device) const;
  void Paint(QPainter& painter, const QRectF& bounds, const ChartRange& visible) const;

 private:
  enum class Swatch { kLine, kMarker, kDashedLine, kNone };  // kNone: a note, no sample
  struct LegendItem {
    QString name;
    QColor colour;
    Swatch swatch;
    double width;  // swatch and name
  };
  struct Layout {
    QRectF plot;
    std::vector<std::vector<ChartTick>> axisTicks;  // of each axis, at places of the chart's scale
    std::vector<ChartTick> timeTicks;
    std::vector<std::vector<LegendItem>> legendRows;
  };

  // The chart's axes: its own several, or the log's one of degrees.
  const std::vector<ChartAxis>& Axes() const;
  std::vector<ChartLevel> Levels() const;
  std::vector<ChartTick> AxisTicks(const ChartAxis& axis, const QRectF& plot, const ChartRange& visible,
                                   double em) const;
  void PaintLine(QPainter& painter, const ChartSeries& line, const QRectF& plot, const ChartRange& visible) const;
  Layout Measure(const QRectF& bounds, const ChartRange& visible, const QPaintDevice& device) const;
  std::vector<std::vector<LegendItem>> LegendRows(double width, const QFontMetricsF& metrics) const;
  std::vector<ChartTick> FittingTimeTicks(double plotWidth, const ChartRange& visible,
                                          const QFontMetricsF& metrics) const;
  void PaintAxes(QPainter& painter, const QRectF& bounds, const Layout& layout,
                 const ChartRange& visible) const;
  void PaintSeries(QPainter& painter, const QRectF& plot, const ChartRange& visible) const;
  void PaintLegend(QPainter& painter, const QRectF& bounds, const Layout& layout) const;

  const HistoryChart& chart_;
  std::vector<ChartAxis> degreesAxis_;  // the log's one axis, its lines being the chart's own
  QFont font_;
  QFont titleFont_;
};

}  // namespace kr4

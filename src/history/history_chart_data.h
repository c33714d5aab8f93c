#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/rgb.h"
#include "history/history_chart_range.h"
#include "history/history_record.h"

namespace kr4 {

// The temperature thresholds of the settings, in whole degrees.
struct TemperatureThresholds {
  int minimum = 0;
  int maximum = 0;
};

// Points of one kind, with the legend's name (UTF-8) and their colour.
struct ChartSeries {
  std::string name;
  Rgb colour;
  std::vector<ChartPoint> points;
  // Where a line's next piece begins (indexes of `points`, rising): no line joins the point
  // before, as where a reading is missing between.
  std::vector<std::size_t> breaks;
};

// A threshold, drawn as a dashed line across the whole time axis.
struct ChartThreshold {
  std::string name;
  Rgb colour;
  int degrees = 0;
};

// A level drawn as a dashed line across the whole time axis, at a place of the chart's
// vertical scale: a limit of a quantity on an axis of its own.
struct ChartLevel {
  std::string name;
  Rgb colour;
  double at = 0;
};

// A value axis of its own units over a band of the plot's height, on a chart of several
// quantities: its labels and its turned title stand left of its band. A value v stands on
// the chart's vertical scale at offset + v * scale; the lines' points and the levels are on
// that scale already.
struct ChartAxis {
  std::string title;  // "Napięcie [V]"
  double offset = 0;
  double scale = 1;
  double bandBottom = 0;  // the band, on the chart's vertical scale
  double bandTop = 0;
  std::vector<ChartSeries> lines;
  std::vector<ChartLevel> levels;
};

// What the chart of a downloaded log draws: the temperature over time as a line
// ("Temperatura"), the alarms and returns as markers in the history view's colours ("Alarmy",
// "Powroty", "Niska temperatura"; only the kinds the log holds), and the thresholds ("Próg
// Min", "Próg Max") when the tool knows them. An event without a reading sits on a row below
// every reading. Entries whose date or time is no real one are left out.
struct HistoryChart {
  std::string title = "Temperatura z pobranej historii";
  // A chart of several quantities, each on its axis; none for the log's, whose one axis is
  // its degrees with the temperature and the thresholds below.
  std::vector<ChartAxis> axes;
  ChartSeries temperature;
  std::vector<ChartSeries> markers;
  // The minimum's and the maximum's lines; none when the thresholds are unknown.
  std::vector<ChartThreshold> thresholds;
  // Says, in the legend, why there are no threshold lines; empty when there are.
  std::string thresholdsNote;
  ChartRange whole;  // both axes as the chart opens, with room at their ends
};

// The chart of a log or, when there is no reading to draw, why not (Polish, UTF-8).
struct HistoryChartOrWhyNone {
  std::optional<HistoryChart> chart;
  std::string whyNone;
};

// thresholds: none when the window's threshold fields hold values never read from the
// controller nor set by the operator; lines drawn from those would look like the controller's.
HistoryChartOrWhyNone BuildHistoryChart(const std::vector<HistoryEntry>& entries,
                                        const std::optional<TemperatureThresholds>& thresholds);

}  // namespace kr4

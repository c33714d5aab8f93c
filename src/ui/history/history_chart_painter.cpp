/*
 * Lays a chart out first and then draws it: Paint takes one Layout from Measure, and the axes, the
 * series and the legend are all placed by it. PlotArea runs the same measurement, so it matches
 * what is painted only for the same bounds, visible range and device. Lengths are multiples of em,
 * the font's height on that device. Ticks, levels and bands share the chart's vertical scale,
 * where an axis's own value v stands at offset + v * scale. The chart is held by reference and
 * must outlive the painter.
 */
#include "ui/history/history_chart_painter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "history/history_chart_clip.h"
#include "ui/common/utf8_text.h"
#include "ui/common/field_colours.h"
#include "ui/history/history_chart_mapping.h"

namespace kr4 {

namespace {

const QString kTimeTitle = QStringLiteral("Czas");
const QString kDegreesTitle = QStringLiteral("Temperatura [°C]");
// The wider line of a time label (the date), digits being alike in width.
const QString kDateLine = QStringLiteral("00.00.00");
// Measure reserves this many lines below the plot and PaintAxes draws into them, so a label of
// more lines would need a larger value here.
constexpr double kTimeLabelLines = 2;

// Sizes in the font's heights.
constexpr double kPad = 0.75;            // around the chart
constexpr double kLabelGap = 0.25;       // between a label and what it labels
constexpr double kTick = 0.35;           // a tick mark outside the plot
constexpr double kDegreeLinesApart = 2;  // the least room between two degree lines
constexpr double kBandLinesApart = 1.25;  // within an axis's band, where room is scarcer
constexpr double kTimeLabelsApart = 1;   // the least room between two time labels
constexpr double kLegendItemsApart = 1.2;
constexpr double kSwatch = 1.8;  // a legend entry's sample of its line or marker
constexpr double kMarker = 0.6;  // a marker's diameter
constexpr double kTitleScale = 1.2;
// Line widths in pixels of the view, as the printer's scale sees them too.
constexpr double kLineWidth = 2;

const QColor kBackground(255, 255, 255);
const QColor kText(32, 32, 32);
const QColor kGrid(225, 225, 225);
const QColor kFrame(150, 150, 150);

// The widest line of a label.
double LabelWidth(const QFontMetricsF& metrics, const QString& label) {
  double widest = 0;
  for (const QString& line : label.split(QLatin1Char('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  return widest;
}

QPen LinePen(const QColor& colour, Qt::PenStyle style, double width = kLineWidth) {
  QPen pen(colour, width, style);
  pen.setCapStyle(Qt::RoundCap);  // the pieces of a clipped line meet without a notch
  return pen;
}

}  // namespace

// The font's size is taken through QFontInfo, which gives pixels even for a font set in points. 15
// px makes a title of 18 px; the floor of 1 is there because Qt rejects a pixel size of 0.
HistoryChartPainter::HistoryChartPainter(const HistoryChart& chart, const QFont& font)
    : chart_(chart), font_(font), titleFont_(font) {
  titleFont_.setPixelSize(std::max(1, qRound(QFontInfo(font).pixelSize() * kTitleScale)));
  // The fallback axis has offset 0 and scale 1, so a degree stands at its own value. Its infinite
  // band makes AxisTicks use the whole visible range and the wider spacing.
  if (chart_.axes.empty()) {
    constexpr double kEverywhere = std::numeric_limits<double>::infinity();
    degreesAxis_.push_back({kDegreesTitle.toStdString(), 0, 1, -kEverywhere, kEverywhere, {}, {}});
  }
}

// Returns a reference to one of two members, without a copy. Only ticks and titles go through
// here: the fallback axis carries no lines or levels, so the code that draws or lists those reads
// chart_ directly.
const std::vector<ChartAxis>& HistoryChartPainter::Axes() const {
  return chart_.axes.empty() ? degreesAxis_ : chart_.axes;
}

// Thresholds come first, then each axis's levels, which are already at places of the chart's scale
// and need no conversion. The legend lists them in this order.
std::vector<ChartLevel> HistoryChartPainter::Levels() const {
  std::vector<ChartLevel> levels;
  for (const ChartThreshold& threshold : chart_.thresholds) {
    levels.push_back({threshold.name, threshold.colour, static_cast<double>(threshold.degrees)});
  }
  for (const ChartAxis& axis : chart_.axes) {
    levels.insert(levels.end(), axis.levels.begin(), axis.levels.end());
  }
  return levels;
}

// Clips the axis's band to the visible range, picks ticks in the axis's own units and moves them
// to the chart's scale. With offset 100 and scale 2, a visible 120 to 160 asks for ticks from 10
// to 30, and the tick at 20 lands at 140.
std::vector<ChartTick> HistoryChartPainter::AxisTicks(const ChartAxis& axis, const QRectF& plot,
                                                      const ChartRange& visible, double em) const {
  const double bottom = std::max(visible.bottom, axis.bandBottom);
  const double top = std::min(visible.top, axis.bandTop);
  // The height on screen of the band's visible part: 20 of 100 visible degrees in a plot of 400 px
  // take 80 px.
  const double pixels = (top - bottom) / visible.Degrees() * plot.height();
  const bool banded = std::isfinite(axis.bandTop);
  // A band zoomed out of sight, or to a sliver, has no room for its labels.
  if (top <= bottom || (banded && pixels < em)) {
    return {};
  }
  const double apart = (banded ? kBandLinesApart : kDegreeLinesApart) * em;
  // With em at 16, a band of 80 px asks for 80 / 20 = 4 ticks, while an unbanded plot of 400 px
  // gives 400 / 32 = 12, cut to 10. The scale is a divisor here and must not be 0.
  std::vector<ChartTick> ticks = DegreeTicks((bottom - axis.offset) / axis.scale, (top - axis.offset) / axis.scale,
                                             std::clamp(static_cast<int>(pixels / apart), 2, 10));
  for (ChartTick& tick : ticks) {
    // Only the place is converted; the label stays as DegreeTicks made it from the axis's own
    // value.
    tick.at = axis.offset + tick.at * axis.scale;
  }
  return ticks;
}

QRectF HistoryChartPainter::PlotArea(const QRectF& bounds, const ChartRange& visible,
                                     const QPaintDevice& device) const {
  return Measure(bounds, visible, device).plot;
}

// Collects the entries, then breaks them into rows. An item's width includes the swatch and its
// gap even for a note without a sample, because PaintLegend starts each text after that same
// space.
std::vector<std::vector<HistoryChartPainter::LegendItem>> HistoryChartPainter::LegendRows(
    double width, const QFontMetricsF& metrics) const {
  const double em = metrics.height();
  std::vector<LegendItem> items;
  const auto add = [&](const std::string& name, Rgb colour, Swatch swatch) {
    const QString text = FromUtf8(name);
    items.push_back(
        {text, ToQColor(colour), swatch, (kSwatch + kLabelGap) * em + metrics.horizontalAdvance(text)});
  };
  if (chart_.axes.empty()) {
    add(chart_.temperature.name, chart_.temperature.colour, Swatch::kLine);
  }
  for (const ChartAxis& axis : chart_.axes) {
    for (const ChartSeries& line : axis.lines) {
      add(line.name, line.colour, Swatch::kLine);
    }
  }
  for (const ChartSeries& markers : chart_.markers) {
    add(markers.name, markers.colour, Swatch::kMarker);
  }
  for (const ChartLevel& level : Levels()) {
    add(level.name, level.colour, Swatch::kDashedLine);
  }
  if (!chart_.thresholdsNote.empty()) {
    add(chart_.thresholdsNote, {}, Swatch::kNone);
  }
  // As many to a row as the width takes, and at least one.
  std::vector<std::vector<LegendItem>> rows;
  double rowWidth = 0;
  for (LegendItem& item : items) {
    // For a width of 300, gaps of 24 and three items of 120, two fit (264) and the third, reaching
    // 408, opens a new row. The empty test comes first so that an item wider than the chart still
    // gets a row, and rows.back() below is valid.
    if (rows.empty() || rowWidth + kLegendItemsApart * em + item.width > width) {
      rows.emplace_back();
      rowWidth = item.width;
    } else {
      rowWidth += kLegendItemsApart * em + item.width;
    }
    rows.back().push_back(std::move(item));
  }
  return rows;
}

// Starts from an estimate and asks for one tick fewer until the labels fit. A plot of 600 px with
// dates of 60 px and a gap of 16 starts at 600 / 76, so 7.
std::vector<ChartTick> HistoryChartPainter::FittingTimeTicks(double plotWidth, const ChartRange& visible,
                                                             const QFontMetricsF& metrics) const {
  const double apartAtLeast = kTimeLabelsApart * metrics.height();
  // Labels as wide as a date as a start; fewer while the real ones would touch.
  int most = std::max(1, static_cast<int>(plotWidth / (metrics.horizontalAdvance(kDateLine) + apartAtLeast)));
  // The count starts at 1 or more and the loop returns at 1, so it ends before TimeTicks could be
  // asked for 0.
  for (;; --most) {
    std::vector<ChartTick> ticks = TimeTicks(visible.left, visible.right, most);
    if (most == 1 || ticks.size() < 2) {
      return ticks;
    }
    double widest = 0;
    for (const ChartTick& tick : ticks) {
      widest = std::max(widest, LabelWidth(metrics, FromUtf8(tick.label)));
    }
    // Only the first two ticks are compared, which takes the spacing to be even along the axis.
    // Ticks 1 hour apart in 10 visible hours on 600 px stand 60 px apart, too close when 76 are
    // needed.
    if ((ticks[1].at - ticks[0].at) / visible.Seconds() * plotWidth >= widest + apartAtLeast) {
      return ticks;
    }
  }
}

// The order matters: the legend's rows fix the plot's height, the height fixes the axis ticks,
// their widest label fixes the left margin, and only then is the width known that the time ticks
// must fit.
HistoryChartPainter::Layout HistoryChartPainter::Measure(const QRectF& bounds, const ChartRange& visible,
                                                         const QPaintDevice& device) const {
  const QFontMetricsF metrics(font_, &device);
  const double em = metrics.height();
  Layout layout;
  layout.legendRows = LegendRows(bounds.width() - 2 * kPad * em, metrics);
  const double legend = static_cast<double>(layout.legendRows.size()) * em;
  // Below the plot: the ticks, the time labels, "Czas", then the legend.
  const double belowPlot = (kTick + kLabelGap + kTimeLabelLines + kLabelGap + 1 + kPad) * em + legend;
  QRectF plot = bounds.adjusted(kPad * em, kPad * em, -kPad * em, -kPad * em);
  plot.setTop(plot.top() + QFontMetricsF(titleFont_, &device).height() + kPad * em);
  plot.setBottom(plot.bottom() - belowPlot);

  double widestDegrees = 0;
  for (const ChartAxis& axis : Axes()) {
    // Only the plot's height is used by AxisTicks, so it can run before the left and right edges
    // are settled.
    layout.axisTicks.push_back(AxisTicks(axis, plot, visible, em));
    for (const ChartTick& tick : layout.axisTicks.back()) {
      widestDegrees = std::max(widestDegrees, LabelWidth(metrics, FromUtf8(tick.label)));
    }
  }
  // Left of the plot: the turned titles ("Temperatura [°C]"), the labels and the ticks; the
  // first and last time labels stand half out beside the plot.
  const double halfTimeLabel = metrics.horizontalAdvance(kDateLine) / 2;
  // With em at 20 and labels of 30 px, the titles, gaps and ticks take 37 px and the margin is 67;
  // half a date is wider only when the axis labels are very narrow or absent.
  plot.setLeft(plot.left() + std::max((1 + 2 * kLabelGap + kTick) * em + widestDegrees, halfTimeLabel));
  plot.setRight(plot.right() - halfTimeLabel);
  layout.timeTicks = FittingTimeTicks(plot.width(), visible, metrics);
  layout.plot = plot;
  return layout;
}

// Needs an active painter, since its device is dereferenced for measuring. The background goes
// first and the series after the grid, so that lines and markers cover it; save and restore give
// the caller's pen, fonts and hints back.
void HistoryChartPainter::Paint(QPainter& painter, const QRectF& bounds, const ChartRange& visible) const {
  const Layout layout = Measure(bounds, visible, *painter.device());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(bounds, kBackground);
  painter.setPen(kText);
  painter.setFont(titleFont_);
  const double em = QFontMetricsF(font_, painter.device()).height();
  painter.drawText(QRectF(bounds.left(), bounds.top() + kPad * em, bounds.width(),
                          QFontMetricsF(titleFont_, painter.device()).height()),
                   Qt::AlignCenter, FromUtf8(chart_.title));
  painter.setFont(font_);
  PaintAxes(painter, bounds, layout, visible);
  PaintSeries(painter, layout.plot, visible);
  PaintLegend(painter, bounds, layout);
  painter.restore();
}

// Draws each grid line with its tick and label, then the frame over the grid's ends, then the
// titles. The offsets repeat those Measure added up, so a change in one needs the same change in
// the other.
void HistoryChartPainter::PaintAxes(QPainter& painter, const QRectF& bounds, const Layout& layout,
                                    const ChartRange& visible) const {
  const QRectF& plot = layout.plot;
  const ChartMapping mapping(plot, visible);
  const QFontMetricsF metrics(font_, painter.device());
  const double em = metrics.height();
  for (const std::vector<ChartTick>& ticks : layout.axisTicks) {
    for (const ChartTick& tick : ticks) {
      const double y = mapping.Y(tick.at);
      painter.setPen(kGrid);
      painter.drawLine(QLineF(plot.left(), y, plot.right(), y));
      painter.setPen(kText);
      painter.drawLine(QLineF(plot.left() - kTick * em, y, plot.left(), y));
      const double labelRight = plot.left() - (kTick + kLabelGap) * em;
      painter.drawText(QRectF(bounds.left(), y - em / 2, labelRight - bounds.left(), em),
                       Qt::AlignRight | Qt::AlignVCenter, FromUtf8(tick.label));
    }
  }
  const double labelTop = plot.bottom() + (kTick + kLabelGap) * em;
  for (const ChartTick& tick : layout.timeTicks) {
    const double x = mapping.X(tick.at);
    painter.setPen(kGrid);
    painter.drawLine(QLineF(x, plot.top(), x, plot.bottom()));
    painter.setPen(kText);
    painter.drawLine(QLineF(x, plot.bottom(), x, plot.bottom() + kTick * em));
    const QString label = FromUtf8(tick.label);
    const double width = LabelWidth(metrics, label);
    // Centred under its line, but never past the chart's edge.
    const double left = std::max(bounds.left(), std::min(x - width / 2, bounds.right() - width));
    painter.drawText(QRectF(left, labelTop, width, kTimeLabelLines * em), Qt::AlignCenter, label);
  }
  painter.setPen(kFrame);
  // Without this, drawRect would fill the plot with any brush the caller had set and cover the
  // grid.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);

  painter.setPen(kText);
  painter.drawText(QRectF(plot.left(), labelTop + (kTimeLabelLines + kLabelGap) * em, plot.width(), em),
                   Qt::AlignCenter, kTimeTitle);
  for (const ChartAxis& axis : Axes()) {
    // Beside the part of its band in sight, shortened to it.
    const double top = std::max(plot.top(), mapping.Y(axis.bandTop));
    const double bottom = std::min(plot.bottom(), mapping.Y(axis.bandBottom));
    if (bottom - top < em) {
      continue;
    }
    const QString title = metrics.elidedText(FromUtf8(axis.title), Qt::ElideRight, bottom - top);
    painter.save();
    // The origin moves to the middle of the title's column, one em wide after the padding, and the
    // turn makes the text read upwards. The rectangle's width then runs along the plot's height.
    // Restoring after each title keeps the transforms from adding up.
    painter.translate(bounds.left() + (kPad + 0.5) * em, (top + bottom) / 2);
    painter.rotate(-90);
    painter.drawText(QRectF(-(bottom - top) / 2, -em / 2, bottom - top, em), Qt::AlignCenter, title);
    painter.restore();
  }
}

// Each break is the index of a point that starts a new piece, and nothing joins two pieces. Ten
// points with breaks 4 and 7 give the starts 0, 4, 7, 10 and the pieces 0-3, 4-6 and 7-9. Breaks
// must ascend and not exceed the number of points, or the iterators below are invalid. An empty
// line gives one empty piece.
void HistoryChartPainter::PaintLine(QPainter& painter, const ChartSeries& line, const QRectF& plot,
                                    const ChartRange& visible) const {
  const ChartMapping mapping(plot, visible);
  painter.setPen(LinePen(ToQColor(line.colour), Qt::SolidLine));
  std::vector<std::size_t> starts{0};
  starts.insert(starts.end(), line.breaks.begin(), line.breaks.end());
  starts.push_back(line.points.size());
  for (std::size_t piece = 0; piece + 1 < starts.size(); ++piece) {
    const auto from = line.points.begin() + static_cast<std::ptrdiff_t>(starts[piece]);
    const auto to = line.points.begin() + static_cast<std::ptrdiff_t>(starts[piece + 1]);
    const std::vector<ChartPoint> points(from, to);
    for (const ChartSegment& segment : SegmentsWithin(ThinnedToColumns(points, visible, plot.width()), visible)) {
      painter.drawLine(QLineF(mapping.ToPlot(segment.from), mapping.ToPlot(segment.to)));
    }
    if (points.size() == 1 && visible.Contains(points.front())) {
      // A line of one reading has no length: a dot shows it.
      painter.setPen(LinePen(ToQColor(line.colour), Qt::SolidLine, 2 * kLineWidth));
      painter.drawPoint(mapping.ToPlot(points.front()));
      painter.setPen(LinePen(ToQColor(line.colour), Qt::SolidLine));
    }
  }
}

// Levels are drawn first, so the readings stay visible where they cross one.
void HistoryChartPainter::PaintSeries(QPainter& painter, const QRectF& plot,
                                      const ChartRange& visible) const {
  const ChartMapping mapping(plot, visible);
  const double em = QFontMetricsF(font_, painter.device()).height();
  painter.save();
  painter.setClipRect(plot);
  for (const ChartLevel& level : Levels()) {
    if (level.at >= visible.bottom && level.at <= visible.top) {
      painter.setPen(LinePen(ToQColor(level.colour), Qt::DashLine));
      const double y = mapping.Y(level.at);
      painter.drawLine(QLineF(plot.left(), y, plot.right(), y));
    }
  }
  if (chart_.axes.empty()) {
    PaintLine(painter, chart_.temperature, plot, visible);
  }
  for (const ChartAxis& axis : chart_.axes) {
    for (const ChartSeries& line : axis.lines) {
      PaintLine(painter, line, plot, visible);
    }
  }
  // Lifts the clip set above; it has to come before the markers, which would otherwise be cut at
  // the plot's edge.
  painter.restore();

  // Markers whole even on the plot's edge, so an alarm at the first moment shows as one.
  const double radius = kMarker * em / 2;
  for (const ChartSeries& markers : chart_.markers) {
    painter.setPen(ToQColor(markers.colour));
    painter.setBrush(ToQColor(markers.colour));
    for (const ChartPoint& point : markers.points) {
      if (visible.Contains(point)) {
        painter.drawEllipse(mapping.ToPlot(point), radius, radius);
      }
    }
  }
}

void HistoryChartPainter::PaintLegend(QPainter& painter, const QRectF& bounds, const Layout& layout) const {
  const double em = QFontMetricsF(font_, painter.device()).height();
  // Counts up from the bottom padding by the same row height that Measure reserved, so the legend
  // ends where the padding begins.
  double top = bounds.bottom() - kPad * em - static_cast<double>(layout.legendRows.size()) * em;
  for (const std::vector<LegendItem>& row : layout.legendRows) {
    double rowWidth = 0;
    for (const LegendItem& item : row) {
      rowWidth += item.width;
    }
    // LegendRows puts an item into every row it opens, so the unsigned size() - 1 cannot wrap.
    rowWidth += kLegendItemsApart * em * static_cast<double>(row.size() - 1);
    double left = bounds.center().x() - rowWidth / 2;
    const double middle = top + em / 2;
    for (const LegendItem& item : row) {
      // The sample is inset by 0.2 em at both ends: with em at 20 it runs from 4 to 32 px within a
      // swatch of 36.
      const QLineF sample(left + 0.2 * em, middle, left + (kSwatch - 0.2) * em, middle);
      switch (item.swatch) {
        case Swatch::kLine:
        case Swatch::kDashedLine:
          painter.setPen(LinePen(item.colour, item.swatch == Swatch::kLine ? Qt::SolidLine : Qt::DashLine));
          painter.drawLine(sample);
          break;
        case Swatch::kMarker:
          painter.setPen(item.colour);
          painter.setBrush(item.colour);
          painter.drawEllipse(sample.center(), kMarker * em / 2, kMarker * em / 2);
          break;
        case Swatch::kNone:
          break;
      }
      painter.setPen(kText);
      const double textLeft = left + (kSwatch + kLabelGap) * em;
      painter.drawText(QRectF(textLeft, top, left + item.width - textLeft, em),
                       Qt::AlignLeft | Qt::AlignVCenter, item.name);
      left += item.width + kLegendItemsApart * em;
    }
    top += em;
  }
}

}  // namespace kr4

#include "ui/history/history_chart_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/history/history_chart_mapping.h"
#include "ui/history/history_chart_painter.h"

namespace kr4 {

namespace {

// One notch of the wheel (120 eighths of a degree) shows this share of each axis.
constexpr double kNotchShare = 0.8;
constexpr double kEighthsPerNotch = 120;

const QColor kBandFill(51, 153, 255, 50);
const QColor kBandEdge(51, 153, 255);

}  // namespace

HistoryChartView::HistoryChartView(HistoryChart chart, QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)), zoom_(chart_.whole) {}

void HistoryChartView::SetChart(HistoryChart chart) {
  chart_ = std::move(chart);
  zoom_.Grow(chart_.whole);
  update();
}

void HistoryChartView::ResetZoom() {
  zoom_.Reset();
  update();
}

HistoryChartPainter HistoryChartView::Painter() const {
  // In pixels, so that a printer's painter, scaled to the page, scales the text with the lines.
  QFont pixels = font();
  pixels.setPixelSize(fontInfo().pixelSize());
  return HistoryChartPainter(chart_, pixels);
}

QRectF HistoryChartView::PlotArea() const { return Painter().PlotArea(rect(), zoom_.Visible(), *this); }

ChartMapping HistoryChartView::Mapping() const { return ChartMapping(PlotArea(), zoom_.Visible()); }

QPointF HistoryChartView::IntoPlot(const QPointF& at) const {
  const QRectF plot = PlotArea();
  return {std::clamp(at.x(), plot.left(), plot.right()), std::clamp(at.y(), plot.top(), plot.bottom())};
}

void HistoryChartView::PaintChart(QPainter& painter, const QRectF& bounds) const {
  Painter().Paint(painter, bounds, zoom_.Visible());
}

QSize HistoryChartView::minimumSizeHint() const {
  // Room for a few labels on each axis and the legend.
  return {fontMetrics().averageCharWidth() * 50, fontMetrics().height() * 16};
}

void HistoryChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintChart(painter, rect());
  if (bandFrom_) {
    painter.setPen(kBandEdge);
    painter.setBrush(kBandFill);
    painter.drawRect(QRectF(*bandFrom_, bandTo_).normalized());
  }
}

void HistoryChartView::wheelEvent(QWheelEvent* event) {
  const int eighths = event->angleDelta().y();
  if (eighths == 0) {
    event->ignore();
    return;
  }
  // A touchpad turns in smaller steps than a notch, and zooms as much less.
  const double share = std::pow(kNotchShare, eighths / kEighthsPerNotch);
  zoom_.ZoomAround(Mapping().ToChart(IntoPlot(event->position())), share);
  update();
  event->accept();
}

void HistoryChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && PlotArea().contains(event->position())) {
    bandFrom_ = event->position();
    bandTo_ = *bandFrom_;
  }
}

void HistoryChartView::mouseMoveEvent(QMouseEvent* event) {
  if (bandFrom_) {
    bandTo_ = IntoPlot(event->position());
    update();
  }
}

void HistoryChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    zoom_.StepBack();
    update();
  } else if (event->button() == Qt::LeftButton && bandFrom_) {
    const QRectF band = QRectF(*bandFrom_, IntoPlot(event->position())).normalized();
    bandFrom_.reset();
    // A shorter move is a click, not a rectangle.
    const int least = QApplication::startDragDistance();
    if (band.width() >= least && band.height() >= least) {
      const ChartMapping mapping = Mapping();
      const ChartPoint from = mapping.ToChart(band.bottomLeft());
      const ChartPoint to = mapping.ToChart(band.topRight());
      zoom_.ZoomInto({from.seconds, to.seconds, from.degrees, to.degrees});
    }
    update();
  }
}

}  // namespace kr4

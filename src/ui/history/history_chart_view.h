#pragma once

#include <QWidget>
#include <optional>

#include "history/history_chart_data.h"
#include "history/history_chart_zoom.h"

namespace kr4 {

class ChartMapping;
class HistoryChartPainter;

// The chart on screen. The mouse wheel zooms around the point under the pointer, a rectangle
// drawn with the left button zooms into it, and the right button steps back out.
class HistoryChartView : public QWidget {
  Q_OBJECT

 public:
  explicit HistoryChartView(HistoryChart chart, QWidget* parent = nullptr);

  const HistoryChart& Chart() const { return chart_; }
  // A chart that grew since (a live one): followed while not zoomed in (ChartZoom::Grow).
  void SetChart(HistoryChart chart);
  const ChartZoom& Zoom() const { return zoom_; }
  void ResetZoom();

  // Where the plot lies in the view as it is drawn now.
  QRectF PlotArea() const;
  // The chart as the view shows it, zoom included, drawn into `bounds` in the view's own
  // units: a painter scaled to a page keeps the shape and the proportions seen on screen.
  void PaintChart(QPainter& painter, const QRectF& bounds) const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  HistoryChartPainter Painter() const;
  ChartMapping Mapping() const;
  QPointF IntoPlot(const QPointF& at) const;

  HistoryChart chart_;
  ChartZoom zoom_;
  // The rectangle being drawn with the left button: where it began and where it reaches.
  std::optional<QPointF> bandFrom_;
  QPointF bandTo_;
};

}  // namespace kr4

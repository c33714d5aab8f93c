#include "ui/history/zoomable_chart_view.h"

#include <QWheelEvent>

namespace kr4 {

namespace {

// One notch of the wheel shows this share of the plot's width and height.
constexpr qreal kZoomInShare = 0.8;

}  // namespace

ZoomableChartView::ZoomableChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
  setRubberBand(QChartView::RectangleRubberBand);
  setRenderHint(QPainter::Antialiasing);
}

void ZoomableChartView::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y();
  if (notches == 0) {
    event->ignore();
    return;
  }
  const qreal share = notches > 0 ? kZoomInShare : 1 / kZoomInShare;
  const QRectF area = chart()->plotArea();
  // The point under the cursor stays where it is.
  const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
  const QPointF anchor(std::clamp(at.x(), area.left(), area.right()),
                       std::clamp(at.y(), area.top(), area.bottom()));
  chart()->zoomIn(QRectF(anchor - (anchor - area.topLeft()) * share, area.size() * share));
  event->accept();
}

}  // namespace kr4

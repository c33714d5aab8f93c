#pragma once

#include <QChartView>

namespace kr4 {

// A chart view that zooms with the mouse wheel, around the point under the cursor, and into
// a rectangle drawn with the left button; the right button steps back out.
class ZoomableChartView : public QChartView {
  Q_OBJECT

 public:
  explicit ZoomableChartView(QChart* chart, QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kr4

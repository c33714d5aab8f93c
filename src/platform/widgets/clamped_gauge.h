#pragma once

#include <QColor>
#include <QWidget>

class QProgressBar;

namespace kr4 {

// A progress gauge whose position always stays within its range: a larger value gives the
// maximum, a smaller one the minimum, and lowering the maximum below the position lowers the
// position with it. QProgressBar alone drops out-of-range values and resets itself when its
// range no longer holds its value, so the gauge keeps its own position and only shows it.
class ClampedGauge : public QWidget {
  Q_OBJECT

 public:
  explicit ClampedGauge(QWidget* parent = nullptr);

  // A maximum below the minimum is taken as the minimum.
  void setRange(int minimum, int maximum);
  void setMinimum(int minimum);
  void setMaximum(int maximum);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }

  void setPosition(int position);
  int position() const { return position_; }

  void setBarColour(const QColor& colour);
  // The name a screen reader gives the gauge; the inner bar carries it too, as it is the
  // widget the reader announces.
  void setGaugeName(const QString& name);

 private:
  void ShowPosition();

  QProgressBar* bar_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
};

}  // namespace kr4

/*
 * Keeps a range and a position of its own and copies them to an inner progress bar. Each change of
 * range or position first restores minimum <= position <= maximum, then calls ShowPosition, which
 * alone sets the bar's range and value.
 */
#include "platform/widgets/clamped_gauge.h"

#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kr4 {

ClampedGauge::ClampedGauge(QWidget* parent) : QWidget(parent), bar_(new QProgressBar(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar_);
  setSizePolicy(bar_->sizePolicy());
  setFocusPolicy(Qt::NoFocus);
  ShowPosition();
}

void ClampedGauge::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  // std::clamp below is undefined for a maximum under the minimum.
  maximum_ = std::max(minimum, maximum);
  position_ = std::clamp(position_, minimum_, maximum_);
  ShowPosition();
}

// A minimum above the maximum takes the maximum along: 120 on 0..100 gives 120..120.
void ClampedGauge::setMinimum(int minimum) { setRange(minimum, std::max(minimum, maximum_)); }

// A maximum below the minimum takes the minimum along: -5 on 0..100 gives -5..-5, where
// setRange(0, -5) gives 0..0.
void ClampedGauge::setMaximum(int maximum) { setRange(std::min(minimum_, maximum), maximum); }

void ClampedGauge::setPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  ShowPosition();
}

void ClampedGauge::setBarColour(const QColor& colour) {
  QPalette palette = bar_->palette();
  palette.setColor(QPalette::Highlight, colour);
  bar_->setPalette(palette);
}

void ClampedGauge::setGaugeName(const QString& name) {
  setAccessibleName(name);
  bar_->setAccessibleName(name);
}

void ClampedGauge::ShowPosition() {
  // An empty range would make QProgressBar animate as "busy" forever; show it as empty.
  if (minimum_ == maximum_) {
    bar_->setRange(minimum_, minimum_ + 1);
    bar_->setValue(minimum_);
    return;
  }
  bar_->setRange(minimum_, maximum_);
  bar_->setValue(position_);
}

}  // namespace kr4

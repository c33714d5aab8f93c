#include "platform/fitting_scroll_area.h"

#include <QStyle>

namespace kr4 {

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(true);
  setWidget(content);
}

void FittingScrollArea::setLargestMinimumSize(const QSize& size) {
  largestMinimum_ = size;
  updateGeometry();
}

QSize FittingScrollArea::sizeHint() const {
  // QScrollArea caps its hint at a few dozen lines of text, far less than a window's content.
  return widget()->sizeHint();
}

QSize FittingScrollArea::minimumSizeHint() const {
  QSize minimum = widget()->minimumSizeHint();
  // A scroll bar in one direction takes room from the other.
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const bool scrollsDown = minimum.height() > largestMinimum_.height();
  const bool scrollsAcross = minimum.width() > largestMinimum_.width();
  if (scrollsDown) {
    minimum.rwidth() += scrollBar;
  }
  if (scrollsAcross) {
    minimum.rheight() += scrollBar;
  }
  return minimum.boundedTo(largestMinimum_);
}

}  // namespace kr4

#include "platform/widgets/fitting_scroll_area.h"

#include <QScrollBar>
#include <QStyle>

namespace kr4 {
namespace {

// The scroll value that shows [start, start + length) in a page of `page` after moving the
// least from `value`, or that shows its start when it is longer than the page.
int ValueShowing(int value, int page, int start, int length) {
  if (start < value || length > page) return start;
  if (start + length > value + page) return start + length - page;
  return value;
}

}  // namespace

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

bool FittingScrollArea::focusNextPrevChild(bool next) {
  if (!QScrollArea::focusNextPrevChild(next)) return false;
  QWidget* focused = focusWidget();
  if (focused == nullptr || !widget()->isAncestorOf(focused)) return true;
  const QRect placed(focused->mapTo(widget(), QPoint(0, 0)), focused->size());
  QScrollBar& across = *horizontalScrollBar();
  QScrollBar& down = *verticalScrollBar();
  across.setValue(ValueShowing(across.value(), viewport()->width(), placed.x(), placed.width()));
  down.setValue(ValueShowing(down.value(), viewport()->height(), placed.y(), placed.height()));
  return true;
}

}  // namespace kr4

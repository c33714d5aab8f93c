/*
 * Estimates a window's frame and fits the framed window into a desktop area. Sizes and positions
 * passed in and out leave the frame out; it is added only for the comparison with the desktop.
 */
#include "platform/widgets/desktop_placement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kr4 {

namespace {

// The start of a span of `length` within [low, high], moved the least from `start`; the low
// end where it does not fit.
int Clamped(int start, int length, int low, int high) { return std::max(low, std::min(start, high + 1 - length)); }

}  // namespace

QMargins ExpectedFrame(const QWidget& window) {
  const QStyle* style = window.style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
  const int titleBar = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window),
                                2 * window.fontMetrics().height());
  return {border, titleBar + border, border, border};
}

QSize RoomOnDesktop(const QWidget& window) {
  return window.screen()->availableGeometry().size().shrunkBy(ExpectedFrame(window));
}

QRect PlacedOnDesktop(const QRect& geometry, const QMargins& frame, const QRect& desktop, const QSize& minimum) {
  // The minimum is applied last and so wins: on a desktop 800 high with a frame of 30 above and 5
  // below, a height of 900 becomes 765, but a minimum of 780 gives 780.
  const QSize size = geometry.size().boundedTo(desktop.size().shrunkBy(frame)).expandedTo(minimum);
  const QRect framed = QRect(geometry.topLeft(), size).marginsAdded(frame);
  // On a desktop 0..1023 wide, a framed width of 410 at 700 moves to 614.
  const QPoint corner(Clamped(framed.left(), framed.width(), desktop.left(), desktop.right()),
                      Clamped(framed.top(), framed.height(), desktop.top(), desktop.bottom()));
  return {corner + QPoint(frame.left(), frame.top()), size};
}

}  // namespace kr4

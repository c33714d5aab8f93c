#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kr4 {

// The frame a window manager will draw around the window, which is not known before the
// window is first shown: the style's title bar, at least two lines of text high, and its
// border.
QMargins ExpectedFrame(const QWidget& window);

// The room the desktop of the window's screen leaves for a window with that frame.
QSize RoomOnDesktop(const QWidget& window);

// Where a window stands so that its frame, title bar included, lies within the desktop: its
// geometry (the frame left out) moved the least, and shrunk where the frame is larger than
// the desktop, though never below `minimum`. A window that cannot shrink enough keeps its top
// left corner, and so its title bar, on the desktop.
QRect PlacedOnDesktop(const QRect& geometry, const QMargins& frame, const QRect& desktop, const QSize& minimum);

}  // namespace kr4

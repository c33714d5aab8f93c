#pragma once

#include <QSize>
#include <functional>

class QWidget;

namespace kr4 {

// Keeps a window's whole frame, title bar included, on the desktop: once the window manager
// has framed it (when it is first exposed after each showing) and whenever it grows, it is
// moved back, and shrunk where it is larger than the desktop. The frame is the one the window
// system reports, which a window manager gives only once the window is shown; until then,
// and where there is none, the window itself is kept on the desktop.
//
// `giveRoom`, where given, is told the room inside the frame before the window shrinks, so
// that a window whose content would not let it shrink that far can make it scroll instead.
void KeepOnDesktop(QWidget* window, std::function<void(const QSize& room)> giveRoom = {});

}  // namespace kr4

#include "platform/widgets/keep_on_desktop.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kr4 {

namespace {

class DesktopKeeper : public QObject {
 public:
  explicit DesktopKeeper(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Resize && window_->isVisible()) {
      MoveBackOnDesktop();
    }
    return false;
  }

 private:
  void MoveBackOnDesktop() {
    const QRect desktop = window_->screen()->availableGeometry();
    const QRect frame = window_->frameGeometry();
    if (desktop.contains(frame)) {
      return;
    }
    const int x = std::max(desktop.left(), std::min(frame.left(), desktop.right() + 1 - frame.width()));
    const int y = std::max(desktop.top(), std::min(frame.top(), desktop.bottom() + 1 - frame.height()));
    window_->move(x, y);
  }

  QWidget* window_;
};

}  // namespace

void KeepOnDesktop(QWidget* window) { new DesktopKeeper(window); }

}  // namespace kr4

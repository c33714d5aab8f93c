#include "platform/widgets/keep_on_desktop.h"

#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/widgets/desktop_placement.h"

namespace kr4 {

namespace {

class DesktopKeeper : public QObject {
 public:
  DesktopKeeper(QWidget* window, std::function<void(const QSize&)> giveRoom)
      : QObject(window), window_(window), giveRoom_(std::move(giveRoom)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_) {
      WatchWidget(*event);
    } else if (event->type() == QEvent::Expose && !placed_ && window_->windowHandle()->isExposed()) {
      // The window manager frames a window before it exposes it, so its frame is known now.
      placed_ = true;
      KeepFrameOnDesktop();
    }
    return false;
  }

 private:
  void WatchWidget(const QEvent& event) {
    switch (event.type()) {
      case QEvent::Show:
        // The native window exists from the first showing on; a window manager may frame it anew
        // at every showing.
        window_->windowHandle()->removeEventFilter(this);
        window_->windowHandle()->installEventFilter(this);
        placed_ = false;
        break;
      case QEvent::Resize:
        if (window_->isVisible()) KeepFrameOnDesktop();
        break;
      default:
        break;
    }
  }

  void KeepFrameOnDesktop() {
    const QWindow& native = *window_->windowHandle();
    const QRect desktop = window_->screen()->availableGeometry();
    const QMargins frame = native.frameMargins();
    if (desktop.contains(native.frameGeometry())) {
      return;
    }
    if (giveRoom_) {
      giveRoom_(desktop.size().shrunkBy(frame));
      // The smaller minimum size now, not at the next pass of the event loop, so that the
      // window can shrink to it at once.
      if (QLayout* layout = window_->layout()) layout->activate();
    }
    window_->setGeometry(PlacedOnDesktop(window_->geometry(), frame, desktop, window_->minimumSize()));
  }

  QWidget* window_;
  std::function<void(const QSize&)> giveRoom_;
  bool placed_ = false;
};

}  // namespace

void KeepOnDesktop(QWidget* window, std::function<void(const QSize& room)> giveRoom) {
  new DesktopKeeper(window, std::move(giveRoom));
}

}  // namespace kr4

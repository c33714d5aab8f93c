#include "platform/widgets/widget_events.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QMetaObject>
#include <QWidget>
#include <utility>

namespace kr4 {

namespace {

// Watches one object for one kind of event and runs the handler for those the test lets
// through; the event itself always goes on to the object.
class EventWatch : public QObject {
 public:
  EventWatch(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> test,
             std::function<void()> handler)
      : QObject(watched), type_(type), test_(std::move(test)), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == type_ && test_(event)) {
      handler_();
    }
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<bool(QEvent*)> test_;
  std::function<void()> handler_;
};

// Focus moving between the controls of one window, as opposed to the window losing or
// regaining the focus as a whole or a popup menu borrowing it.
bool WithinWindow(QEvent* event) {
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

void OnFocusEnter(QWidget* widget, std::function<void()> handler) {
  new EventWatch(widget, QEvent::FocusIn, WithinWindow, std::move(handler));
}

void OnFocusExit(QWidget* widget, std::function<void()> handler) {
  new EventWatch(widget, QEvent::FocusOut, WithinWindow, std::move(handler));
}

void OnMousePress(QWidget* widget, std::function<void()> handler) {
  const auto always = [](QEvent*) { return true; };
  new EventWatch(widget, QEvent::MouseButtonPress, always, handler);
  new EventWatch(widget, QEvent::MouseButtonDblClick, always, std::move(handler));
}

void OnShown(QWidget* widget, std::function<void()> handler) {
  new EventWatch(
      widget, QEvent::Show, [](QEvent*) { return true; },
      [widget, handler = std::move(handler)] {
        QMetaObject::invokeMethod(widget, handler, Qt::QueuedConnection);
      });
}

void OnListClosed(QComboBox* combo, std::function<void()> handler) {
  // The list lives in a popup window of its own, which hides on every way of closing it:
  // a pick, Escape, a click outside. A pick becomes the current entry only after the popup
  // has begun to hide, so the handler is queued behind it.
  QWidget* popup = combo->view()->window();
  new EventWatch(
      popup, QEvent::Hide, [](QEvent*) { return true; },
      [popup, handler = std::move(handler)] {
        QMetaObject::invokeMethod(popup, handler, Qt::QueuedConnection);
      });
}

}  // namespace kr4

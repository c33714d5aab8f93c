/*
 * Filters one widget's events and emits Pressed for its button presses, swallowing none of them.
 */
#include "platform/mouse_press_watcher.h"

#include <QEvent>
#include <QWidget>

namespace kr4 {

MousePressWatcher::MousePressWatcher(QWidget& watched) : QObject(&watched) {
  watched.installEventFilter(this);
}

bool MousePressWatcher::eventFilter(QObject* watched, QEvent* event) {
  // The second press of a double click arrives as MouseButtonDblClick, not as another
  // MouseButtonPress.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    emit Pressed();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kr4

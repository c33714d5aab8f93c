#pragma once

#include <QObject>

class QWidget;

namespace kr4 {

// Tells of every mouse button pressed on a widget, before the widget itself sees the press
// (which it still does, so a button's click follows as usual). Lives as long as the widget.
class MousePressWatcher : public QObject {
  Q_OBJECT

 public:
  explicit MousePressWatcher(QWidget& watched);

 signals:
  void Pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kr4

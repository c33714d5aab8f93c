#pragma once

#include <QLabel>

namespace kr4 {

// A label that acts like a link: it reports a click with the mouse, or Enter or Space once it
// has the keyboard focus, so it can be reached without a mouse.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kr4

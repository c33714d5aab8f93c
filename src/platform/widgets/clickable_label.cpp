/*
 * Turns a left click or an activating key into the same clicked signal.
 */
#include "platform/widgets/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kr4 {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, so letting go outside the label cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    emit clicked();
    // The key stops here; passed on, Enter could also press a dialog's default button.
    return;
  }
  QLabel::keyPressEvent(event);
}

}  // namespace kr4

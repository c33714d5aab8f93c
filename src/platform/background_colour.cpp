#include "platform/background_colour.h"

#include <QComboBox>
#include <QWidget>

namespace kr4 {

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(widget->backgroundRole(), colour);
  // A closed drop-down list is drawn as a button, not with its background role.
  if (qobject_cast<QComboBox*>(widget) != nullptr) {
    palette.setColor(QPalette::Button, colour);
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QColor Background(const QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

}  // namespace kr4

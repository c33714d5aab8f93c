#include "platform/widgets/background_colour.h"

#include <QComboBox>
#include <QWidget>

#include "platform/widgets/readable_text.h"

namespace kr4 {

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(widget->backgroundRole(), colour);
  // The text is fixed with the background: the desktop's own text colour may be light, and
  // light text does not read on the pale field colours.
  const QColor text = ReadableTextOn(colour);
  palette.setColor(widget->foregroundRole(), text);
  // A closed drop-down list is drawn as a button, not with its background role.
  if (qobject_cast<QComboBox*>(widget) != nullptr) {
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::ButtonText, text);
  }
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QColor Background(const QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

}  // namespace kr4

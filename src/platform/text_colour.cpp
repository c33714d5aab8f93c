/*
 * Sets and reads a text colour through the palette, under the role the widget itself names as its
 * foreground.
 */
#include "platform/text_colour.h"

#include <QWidget>

namespace kr4 {

void SetTextColour(QWidget* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(label->foregroundRole(), colour);
  label->setPalette(palette);
}

QColor TextColour(const QWidget* label) { return label->palette().color(label->foregroundRole()); }

}  // namespace kr4

#include "platform/widgets/text_colour.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

#include "platform/widgets/readable_text.h"

namespace kr4 {

void SetTextColour(QWidget* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(label->foregroundRole(), colour);
  // The fixed colours were chosen for a light window; on a dark desktop palette black or
  // blue text would all but vanish, so the label keeps the style's own light window colour
  // behind it there. On a light palette the label stays as it is.
  const QWidget* around = label->parentWidget();
  const QColor desktopWindow =
      (around != nullptr ? around->palette() : QApplication::palette()).color(QPalette::Window);
  if (ReadableTextOn(desktopWindow) == QColor(Qt::white)) {
    palette.setColor(label->backgroundRole(), label->style()->standardPalette().color(QPalette::Window));
    label->setAutoFillBackground(true);
  }
  label->setPalette(palette);
}

}  // namespace kr4

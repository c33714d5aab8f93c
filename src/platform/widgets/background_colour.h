#pragma once

#include <QColor>

class QWidget;

namespace kr4 {

// Paints the widget's background in the colour: the field area of an edit, the whole box of
// a check box, the closed box of a drop-down list. Works through the palette, so that the
// colour is also what Background reads back. The widget's text turns black or white,
// whichever reads on the colour, whatever the desktop's palette.
void SetBackground(QWidget* widget, const QColor& colour);
QColor Background(const QWidget* widget);

}  // namespace kr4

#pragma once

#include <QColor>

class QWidget;

namespace kr4 {

// The colour of a label's text (any widget that draws its text in its foreground role). On a
// dark desktop palette the label keeps the style's standard light window colour behind it,
// so the fixed colour reads there too.
void SetTextColour(QWidget* label, const QColor& colour);

}  // namespace kr4

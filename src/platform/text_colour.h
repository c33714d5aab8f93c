#pragma once

#include <QColor>

class QWidget;

namespace kr4 {

// The colour of a label's text (any widget that draws its text in its foreground role).
void SetTextColour(QWidget* label, const QColor& colour);
QColor TextColour(const QWidget* label);

}  // namespace kr4

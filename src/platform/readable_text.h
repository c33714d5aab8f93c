#pragma once

#include <QColor>

namespace kr4 {

// The contrast of two colours as the Web Content Accessibility Guidelines measure it: from
// 1 (the same) to 21 (black on white). Text of normal size reads well from 4.5 on.
double ContrastRatio(const QColor& first, const QColor& second);

// Black or white, whichever stands out more from the background. The pale field colours,
// red and lime all take black; the saturated blue takes white.
QColor ReadableTextOn(const QColor& background);

}  // namespace kr4

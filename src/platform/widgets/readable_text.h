#pragma once

#include <QColor>

namespace kr4 {

// Black or white, whichever contrasts more with the background as the Web Content
// Accessibility Guidelines measure contrast. The pale field colours, red and lime all take
// black; the saturated blue takes white.
QColor ReadableTextOn(const QColor& background);

}  // namespace kr4

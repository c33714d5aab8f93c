#pragma once

#include <QColor>

#include "common/rgb.h"
#include "config/confirmed_colours.h"

namespace kr4 {

inline QColor ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

namespace field_colour {

// The core's colours as the widgets take them: a configuration field in a pale colour
// agrees with the controller, red marks it as edited since.
inline const QColor kPaleYellow = ToQColor(colour::kPaleYellow);
inline const QColor kPaleOrange = ToQColor(colour::kPaleOrange);
inline const QColor kPaleGreen = ToQColor(colour::kPaleGreen);
inline const QColor kSkyBlue = ToQColor(colour::kSkyBlue);
inline const QColor kRed = ToQColor(colour::kRed);
inline const QColor kLime = ToQColor(colour::kLime);
inline const QColor kBlue = ToQColor(colour::kBlue);
inline const QColor kGrey = ToQColor(colour::kGrey);
inline const QColor kNotRead = ToQColor(colour::kNotRead);

}  // namespace field_colour
}  // namespace kr4

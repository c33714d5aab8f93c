#pragma once

#include <QColor>

namespace kr4::field_colour {

// A configuration field in one of these pale colours agrees with the controller; red marks
// it as edited since.
inline constexpr QColor kPaleYellow{255, 255, 153};
inline constexpr QColor kPaleOrange{255, 204, 153};
inline constexpr QColor kPaleGreen{204, 255, 153};
inline constexpr QColor kSkyBlue{166, 202, 240};
inline constexpr QColor kRed{255, 0, 0};
inline constexpr QColor kLime{0, 255, 0};
inline constexpr QColor kBlue{0, 0, 255};
inline constexpr QColor kGrey{128, 128, 128};

}  // namespace kr4::field_colour

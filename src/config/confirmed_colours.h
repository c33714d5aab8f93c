#pragma once

#include "common/rgb.h"

namespace kr4::colour {

// A configuration field in its pale colour agrees with the controller as far as the tool
// knows; red marks one edited since.
inline constexpr Rgb kPaleYellow{255, 255, 153};
inline constexpr Rgb kPaleOrange{255, 204, 153};
inline constexpr Rgb kPaleGreen{204, 255, 153};
inline constexpr Rgb kSkyBlue{166, 202, 240};
inline constexpr Rgb kEdited = kRed;
// A field whose value the tool has not read from the controller since the login: neither
// pale (which would claim agreement) nor red (which would claim an edit).
inline constexpr Rgb kNotRead{217, 217, 217};

}  // namespace kr4::colour

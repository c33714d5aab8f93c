#pragma once

namespace kr4 {

// Whether a configuration write is read back and compared with what was sent: the program's
// setting, kept between runs in the user's settings (key "readBack"), on until turned off.
bool ReadBackEnabled();
void SetReadBackEnabled(bool enabled);

}  // namespace kr4

#pragma once

#include <cstdint>
#include <string>

#include "common/bytes.h"
#include "traffic/frame_names.h"

namespace kr4 {

// True for the frames that carry the access code (the login and the new password) or a
// secret parameter, the SIM card PIN (its write and its read reply), and for the
// acknowledgements of the new code and the PIN, which a controller might echo.
bool CarriesSecret(TrafficDirection direction, std::uint8_t code);

// The frame's bytes in hex, "4D 01 04 35 38 31 36 E5". For a frame that carries a secret
// only the start, the code and the length are shown; every byte after them, the checksum
// included (it would give away the digits' sum), is "**".
std::string FrameHex(TrafficDirection direction, const Bytes& frame);

}  // namespace kr4

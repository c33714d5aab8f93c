#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kr4 {

// Raw bytes as they cross the serial line or sit in a file.
using Bytes = std::vector<std::uint8_t>;

// Bytes of an ASCII literal such as "G" or "kcf", without terminator.
inline Bytes AsciiBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace kr4

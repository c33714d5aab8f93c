#pragma once

#include <cstddef>
#include <string>

namespace kr4 {

// The number in decimal, with zeros before it up to `width` digits: "07", "2024", "045";
// a longer number is written whole.
std::string ZeroPadded(int value, std::size_t width);

}  // namespace kr4

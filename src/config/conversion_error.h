#pragma once

#include <stdexcept>

namespace kr4 {

// A field's text is not the number it must be.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kr4

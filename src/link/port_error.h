#pragma once

#include <stdexcept>

namespace kr4 {

// The serial port could not be written (it is not open, or the write failed).
class PortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The serial port could not be opened; the operator is told, unlike a failed write.
class PortOpenError : public PortError {
 public:
  using PortError::PortError;
};

}  // namespace kr4

#pragma once

#include <stdexcept>
#include <string>

namespace kr4 {

// Why a port could not be opened or stopped working, as far as the system tells.
enum class PortFault {
  kGone,          // no such device, or it went away (an adapter unplugged)
  kBusy,          // another program holds it
  kNoPermission,  // the user may not open it
  kOther,
};

// The serial port could not be written (it is not open, or the write failed).
class PortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The serial port could not be opened; the operator is told why, unlike a failed write.
class PortOpenError : public PortError {
 public:
  // group: the group that owns the device, where the system has one; names the group the
  // user must belong to when permission is missing.
  PortOpenError(PortFault fault, std::string portName, std::string group = {})
      : PortError("cannot open " + portName),
        fault_(fault),
        portName_(std::move(portName)),
        group_(std::move(group)) {}

  PortFault Fault() const { return fault_; }
  const std::string& PortName() const { return portName_; }
  const std::string& Group() const { return group_; }

 private:
  PortFault fault_;
  std::string portName_;
  std::string group_;
};

// The exchange under way was ended from outside (the port was lost, the window is closing);
// whoever ended it has told the operator, so the handler that ran the exchange just stops.
class ExchangeInterrupted : public PortError {
 public:
  using PortError::PortError;
};

}  // namespace kr4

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

// The serial port could not be written (it is not open, or the write failed), and why, as far
// as the system tells.
class PortError : public std::runtime_error {
 public:
  explicit PortError(const std::string& what, PortFault fault = PortFault::kOther)
      : std::runtime_error(what), fault_(fault) {}

  PortFault Fault() const { return fault_; }

 private:
  PortFault fault_;
};

// The serial port could not be opened; the operator is told why, unlike a failed write.
class PortOpenError : public PortError {
 public:
  // detail, where the system tells it: for kNoPermission the group that owns the device,
  // which the user must belong to; for kBusy the program that holds it ("kr4ctl (PID 42)").
  PortOpenError(PortFault fault, std::string portName, std::string detail = {})
      : PortError("cannot open " + portName, fault),
        portName_(std::move(portName)),
        detail_(std::move(detail)) {}

  const std::string& PortName() const { return portName_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::string portName_;
  std::string detail_;
};

// The exchange under way was ended from outside (the port was lost, the window is closing);
// whoever ended it has told the operator, so the handler that ran the exchange just stops.
class ExchangeInterrupted : public PortError {
 public:
  using PortError::PortError;
};

}  // namespace kr4

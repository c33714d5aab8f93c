#pragma once

#include <string>

#include "file_descriptor.h"

namespace kr4::sim {

// A pseudo-terminal whose slave side stands in for the controller's serial port. The master
// side is non-blocking. The slave is kept open here too, so the master never hangs up while
// the tool closes and reopens the port.
class PseudoTerminal {
 public:
  // Throws std::system_error when the system gives no pseudo-terminal.
  PseudoTerminal();

  int MasterFd() const { return master_.Get(); }
  const std::string& SlavePath() const { return slavePath_; }

 private:
  FileDescriptor master_;
  std::string slavePath_;
  FileDescriptor slave_;
};

}  // namespace kr4::sim

#pragma once

#include <string>

namespace kr4 {

// The program holding a serial device open, as "kr4ctl (PID 4242)", where the system tells:
// the pid in the device's lock file (LCK..ttyUSB0, which Qt and the usual terminal programs
// take), else a process with the device among its open files (/proc). Empty when it cannot
// tell, as for another user's program that takes no lock file.
std::string PortHolder(const std::string& devicePath);

}  // namespace kr4

#pragma once

#include <string>
#include <vector>

namespace kr4 {

// A serial port as `kr4ctl ports` lists it.
struct ListedPort {
  std::string name;         // what --port takes
  std::string description;  // UTF-8; empty where the system tells nothing
  std::string usbId;        // "0403:6001" for a USB adapter the system knows, else empty
};

// The system's serial ports, then those running simulators offer.
std::vector<ListedPort> ListPorts();

}  // namespace kr4

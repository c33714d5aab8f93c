#pragma once

#include <string>
#include <vector>

namespace kr4 {

// A serial port as `kr4ctl ports` lists it.
struct ListedPort {
  std::string name;         // what --port takes
  std::string description;  // UTF-8; empty where the system tells nothing
  std::string usbId;        // "0403:6001" for a USB adapter the system knows, else empty
  bool simulated = false;   // offered by a running kr4-sim
};

struct PortListing {
  std::vector<ListedPort> ports;
  std::string note;  // why ports were left out (UTF-8), as the window's port list says it
};

// The system's serial ports, then those running simulators offer.
PortListing ListPorts();

}  // namespace kr4

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kr4 {

// A serial port offered by a running simulator: the name to show and the path to open.
struct VirtualPort {
  std::string deviceName;
  std::string portPath;

  bool operator==(const VirtualPort&) const = default;
};

// Where running simulators register their ports: $XDG_RUNTIME_DIR/kr4-ports, or
// /tmp/kr4-ports-<uid> without that variable. One file per port; the file name is the
// device name and the first line the port path.
std::filesystem::path VirtualPortDirectory();

// Creates the directory when needed and writes the entry whole (a reader never sees half of
// it). Throws std::invalid_argument for a device name that cannot be a file name, and
// std::filesystem::filesystem_error or std::runtime_error when the entry cannot be written.
void RegisterVirtualPort(const std::string& deviceName, const std::string& portPath);

// Removes the entry; true when there was one.
bool UnregisterVirtualPort(const std::string& deviceName);

// Registered ports sorted by device name. Entries that cannot be read, are empty, or whose
// port path no longer exists (a simulator that died without cleaning up) are left out.
std::vector<VirtualPort> ListVirtualPorts();

}  // namespace kr4

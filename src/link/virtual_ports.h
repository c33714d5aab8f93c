#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kr4 {

// A serial port offered by a running simulator: the name to show and the path to open.
struct VirtualPort {
  std::string deviceName;
  std::string portPath;

  bool operator==(const VirtualPort&) const = default;
};

// Why the registry folder is not trusted: in the shared /tmp another local user could have
// made it first and planted a port of theirs, to which the access code would then be sent.
struct UnsafeRegistryFolder {
  enum class Reason {
    kNotAFolder,    // a file or a symbolic link stands where the folder should be
    kOtherOwner,    // made by another user
    kOpenToOthers,  // its mode is not 0700: someone else may write into it
  };
  Reason reason;
  std::filesystem::path folder;
  unsigned owner = 0;  // the owner's user id (kOtherOwner)
  unsigned mode = 0;   // its permission bits (kOpenToOthers)

  bool operator==(const UnsafeRegistryFolder&) const = default;
};

// What the registry offers: the ports, or why its folder was not read.
struct VirtualPortList {
  std::vector<VirtualPort> ports;
  std::optional<UnsafeRegistryFolder> refused;
};

// RegisterVirtualPort found the folder unsafe; what() says why, in a line for the simulator's
// standard error.
class UnsafeRegistryError : public std::runtime_error {
 public:
  explicit UnsafeRegistryError(const UnsafeRegistryFolder& folder);
};

// Where running simulators register their ports: $XDG_RUNTIME_DIR/kr4-ports, or
// /tmp/kr4-ports-<uid> without that variable. One file per port; the file name is the
// device name and the first line the port path. The folder is this user's, mode 0700.
std::filesystem::path VirtualPortDirectory();

// Creates the folder (mode 0700) when needed and writes the entry whole (a reader never sees
// half of it). Throws std::invalid_argument for a device name that cannot be a file name,
// UnsafeRegistryError for a folder this user does not own alone, and
// std::filesystem::filesystem_error or std::runtime_error when the entry cannot be written.
void RegisterVirtualPort(const std::string& deviceName, const std::string& portPath);

// Removes the entry; true when there was one.
bool UnregisterVirtualPort(const std::string& deviceName);

// Registered ports sorted by device name, read only from a folder of this user's with mode
// 0700. Only regular files of this user count (a symbolic link does not), with a first line
// of at most kMaxPortPathLength bytes; entries that cannot be read, are empty, or whose port
// path no longer exists (a simulator that died without cleaning up) are left out.
VirtualPortList ListVirtualPorts();

constexpr std::size_t kMaxPortPathLength = 4096;

}  // namespace kr4

#pragma once

#include <filesystem>
#include <string>

namespace kr4::sim {

// A symbolic link at a fixed path to the simulator's pseudo-terminal, there for as long as
// this object lives. The terminal's own path changes with every start; the link lets a
// restarted simulator come back under the path a configurator already has open.
class PortLink {
 public:
  // Replaces a link left at the path by a simulator that died; throws std::runtime_error when
  // something other than a link is there, and std::filesystem::filesystem_error when the
  // link cannot be made.
  PortLink(std::filesystem::path linkPath, const std::string& target);
  ~PortLink();
  PortLink(const PortLink&) = delete;
  PortLink& operator=(const PortLink&) = delete;

 private:
  std::filesystem::path linkPath_;
};

}  // namespace kr4::sim

/*
 * Clears a stale symbolic link from the path, makes a new one to the target and removes it on
 * destruction.
 */
#include "port_link.h"

#include <stdexcept>
#include <system_error>

namespace kr4::sim {

PortLink::PortLink(std::filesystem::path linkPath, const std::string& target)
    : linkPath_(std::move(linkPath)) {
  // symlink_status does not follow the link, so one whose target has vanished is still recognised
  // and replaced.
  const std::filesystem::file_status status = std::filesystem::symlink_status(linkPath_);
  if (std::filesystem::is_symlink(status)) {
    std::filesystem::remove(linkPath_);
  } else if (std::filesystem::exists(status)) {
    throw std::runtime_error(linkPath_.string() + " exists and is not a symbolic link; it is left alone");
  }
  std::filesystem::create_symlink(target, linkPath_);
}

PortLink::~PortLink() {
  std::error_code ignored;
  std::filesystem::remove(linkPath_, ignored);
}

}  // namespace kr4::sim

#include "platform/serial/port_holder.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>

namespace kr4 {

namespace {

namespace fs = std::filesystem;

// A process's name is whatever it chose (up to 15 bytes): only printable ASCII is shown.
constexpr std::size_t kMaxProcessName = 15;

std::optional<pid_t> AsPid(std::string_view text) {
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (error != std::errc() || end == text.data() || pid <= 0) {
    return std::nullopt;
  }
  return pid;
}

// Every entry of a folder, or none when it cannot be read (another user's process).
template <typename Visit>
bool AnyEntry(const std::string& folder, Visit visit) {
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) {
    return false;
  }
  bool found = false;
  while (!found) {
    const dirent* entry = ::readdir(entries);
    if (entry == nullptr) {
      break;
    }
    found = visit(std::string_view(entry->d_name));
  }
  ::closedir(entries);
  return found;
}

std::optional<pid_t> ProcessWithDeviceOpen(dev_t device) {
  const pid_t self = ::getpid();
  std::optional<pid_t> holder;
  AnyEntry("/proc", [&](std::string_view name) {
    const std::optional<pid_t> pid = AsPid(name);
    if (!pid || *pid == self) {
      return false;
    }
    const std::string descriptors = "/proc/" + std::string(name) + "/fd";
    const bool holds = AnyEntry(descriptors, [&](std::string_view fd) {
      struct stat info {};
      return AsPid(fd).has_value() && ::stat((descriptors + "/" + std::string(fd)).c_str(), &info) == 0 &&
             S_ISCHR(info.st_mode) && info.st_rdev == device;
    });
    if (holds) {
      holder = pid;
    }
    return holds;
  });
  return holder;
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The UUCP lock file: "LCK.." and the name below /dev with '/' as '_', holding the pid as
// text, in the first of the usual lock folders that has it.
std::optional<pid_t> LockFileOwner(const std::string& devicePath) {
  std::string name = devicePath.starts_with("/dev/") ? devicePath.substr(5) : fs::path(devicePath).filename().string();
  std::ranges::replace(name, '/', '_');
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  for (const fs::path& folder : {fs::path("/var/lock"), fs::path("/run/lock"), fs::path("/etc/locks"),
                                fs::path("/var/spool/locks"), fs::path("/var/spool/uucp"), temporary}) {
    std::ifstream lock(folder / ("LCK.." + name));
    std::string first;
    if (!folder.empty() && lock >> first) {
      const std::optional<pid_t> pid = AsPid(first);
      if (pid && *pid != ::getpid() && Alive(*pid)) {
        return pid;
      }
    }
  }
  return std::nullopt;
}

std::string ProcessName(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  name.resize(std::min(name.size(), kMaxProcessName));
  std::ranges::replace_if(name, [](char c) { return std::isprint(static_cast<unsigned char>(c)) == 0; }, '?');
  return name;
}

}  // namespace

std::string PortHolder(const std::string& devicePath) {
  // The lock file first: it names the program that took the port as a line, where the
  // open files name anyone with the device open (kr4-sim keeps its own terminal's open).
  std::optional<pid_t> pid = LockFileOwner(devicePath);
  struct stat device {};
  if (!pid && ::stat(devicePath.c_str(), &device) == 0 && S_ISCHR(device.st_mode)) {
    pid = ProcessWithDeviceOpen(device.st_rdev);
  }
  if (!pid) {
    return {};
  }
  const std::string id = "PID " + std::to_string(*pid);
  const std::string name = ProcessName(*pid);
  return name.empty() ? id : name + " (" + id + ")";
}

}  // namespace kr4

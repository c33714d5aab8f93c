/*
 * Keeps a directory with one small file per virtual port, through which separate processes find
 * each other's ports. Registering checks the name, prepares the directory and renames a finished
 * hidden file into place; listing reads the files back and drops the stale ones. Nothing is held
 * in memory between calls: the directory is the only shared state, and its path is worked out anew
 * from the environment each time.
 */
#include "link/virtual_ports.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kr4 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDirectoryName = "kr4-ports";
// Marks a registration being written; such files are never listed.
constexpr char kHiddenPrefix = '.';

// A separator would lead out of the directory, and a leading dot would make an entry that the
// listing skips. The empty name is tested first because front() needs a character.
void RequireValidDeviceName(const std::string& deviceName) {
  const bool valid = !deviceName.empty() && deviceName.front() != kHiddenPrefix &&
                     deviceName.find_first_of("/\\") == std::string::npos;
  if (!valid) {
    throw std::invalid_argument("not a usable virtual port name: \"" + deviceName + "\"");
  }
}

// The shared /tmp fallback could have been made by someone else to catch our entries.
void RequireOwnDirectory(const fs::path& directory) {
#ifndef _WIN32
  // lstat does not follow links, so a symbolic link at this path is refused even when it leads to
  // a directory of this user.
  struct stat info {};
  if (::lstat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
    throw std::runtime_error("virtual port directory " + directory.string() +
                             " is not a directory of this user");
  }
#else
  (void)directory;
#endif
}

fs::path PrepareDirectory() {
  const fs::path directory = VirtualPortDirectory();
  fs::create_directories(directory);
  RequireOwnDirectory(directory);
  // Comes after the ownership check, so a directory of another user is refused before its mode is
  // touched.
  fs::permissions(directory, fs::perms::owner_all, fs::perm_options::replace);
  return directory;
}

// A file that cannot be opened gives an empty line, which ListVirtualPorts treats as no entry.
std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

std::string ProcessId() {
#ifdef _WIN32
  return std::to_string(::_getpid());
#else
  return std::to_string(::getpid());
#endif
}

}  // namespace

fs::path VirtualPortDirectory() {
  const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeDirectory != nullptr && *runtimeDirectory != '\0') {
    return fs::path(runtimeDirectory) / kDirectoryName;
  }
#ifndef _WIN32
  return fs::path("/tmp") / (std::string(kDirectoryName) + "-" + std::to_string(::getuid()));
#else
  return fs::temp_directory_path() / kDirectoryName;
#endif
}

void RegisterVirtualPort(const std::string& deviceName, const std::string& portPath) {
  RequireValidDeviceName(deviceName);
  const fs::path directory = PrepareDirectory();
  // The process id keeps two processes that register the same name from writing into one file:
  // "sim" from process 812 becomes ".sim.812".
  const fs::path partial = directory / (kHiddenPrefix + deviceName + "." + ProcessId());
  {
    std::ofstream out(partial, std::ios::trunc);
    out << portPath << '\n';
    // Closing flushes the buffer, so a full disk shows in the stream's state here, before the
    // rename makes the entry visible.
    out.close();
    if (!out) {
      throw std::runtime_error("cannot write virtual port entry " + partial.string());
    }
  }
  fs::rename(partial, directory / deviceName);
}

// False also covers a removal that failed, since the error is dropped; an unusable name still
// throws.
bool UnregisterVirtualPort(const std::string& deviceName) {
  RequireValidDeviceName(deviceName);
  std::error_code error;
  return fs::remove(VirtualPortDirectory() / deviceName, error);
}

std::vector<VirtualPort> ListVirtualPorts() {
  std::vector<VirtualPort> ports;
  std::error_code error;
  // With the error_code forms a missing directory gives an empty list instead of an exception, and
  // an error midway ends the list with what was found so far.
  for (fs::directory_iterator entry(VirtualPortDirectory(), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string deviceName = entry->path().filename().string();
    std::error_code entryError;
    if (deviceName.front() == kHiddenPrefix || !entry->is_regular_file(entryError)) {
      continue;
    }
    std::string portPath = FirstLine(entry->path());
    if (portPath.empty() || !fs::exists(portPath, entryError)) {
      continue;
    }
    ports.push_back(VirtualPort{deviceName, std::move(portPath)});
  }
  std::sort(ports.begin(), ports.end(),
            [](const VirtualPort& a, const VirtualPort& b) { return a.deviceName < b.deviceName; });
  return ports;
}

}  // namespace kr4

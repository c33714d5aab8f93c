// The registry is for kr4-sim on a pseudo-terminal; on Windows the simulator offers a COM
// port, which the system's own port list shows.
#ifndef _WIN32

#include "link/virtual_ports.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

namespace kr4 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDirectoryName = "kr4-ports";
constexpr mode_t kFolderMode = 0700;
// Marks a registration being written; such files are never listed.
constexpr char kHiddenPrefix = '.';

// Refusing separators keeps the entry inside the folder. Refusing a leading dot rules out "." and
// ".." as well as names the listing would skip.
void RequireValidDeviceName(const std::string& deviceName) {
  const bool valid = !deviceName.empty() && deviceName.front() != kHiddenPrefix &&
                     deviceName.find_first_of("/\\") == std::string::npos;
  if (!valid) {
    throw std::invalid_argument("not a usable virtual port name: \"" + deviceName + "\"");
  }
}

// The reason is taken from errno, so this belongs directly behind the call that failed.
[[noreturn]] void ThrowSystemError(const std::string& what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Gives up ownership: the -1 left behind makes the destructor do nothing.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The folder opened without following a link, so that what is checked is what is read: the
// checks hold for the descriptor, whatever is renamed meanwhile. -1 with errno when it
// cannot be opened.
int OpenFolder(const fs::path& folder, std::optional<UnsafeRegistryFolder>& refused) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // These errors mean that something other than a real folder has the name. Any other error,
    // such as a missing folder, leaves refused empty, which is how callers tell the two cases
    // apart.
    if (errno == ENOTDIR || errno == ELOOP) {
      refused = UnsafeRegistryFolder{UnsafeRegistryFolder::Reason::kNotAFolder, folder};
    }
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) {
    refused = UnsafeRegistryFolder{UnsafeRegistryFolder::Reason::kNotAFolder, folder};
  } else if (info.st_uid != ::geteuid()) {
    // The owner is tested before the mode, so another user's folder is reported as such whatever
    // its mode is.
    refused = UnsafeRegistryFolder{UnsafeRegistryFolder::Reason::kOtherOwner, folder,
                                   static_cast<unsigned>(info.st_uid)};
  } else if ((info.st_mode & 07777) != kFolderMode) {
    // The mask keeps the setuid, setgid and sticky bits too, so 02700 is refused just as 0755 is.
    refused = UnsafeRegistryFolder{UnsafeRegistryFolder::Reason::kOpenToOthers, folder, 0,
                                   static_cast<unsigned>(info.st_mode & 07777)};
  }
  if (refused) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int PrepareFolder() {
  const fs::path folder = VirtualPortDirectory();
  // Only a folder made here gets its mode set. One that already exists is left as it is and has to
  // pass the checks in OpenFolder, so a folder of this user's with mode 0755 is refused, not
  // repaired.
  if (::mkdir(folder.c_str(), kFolderMode) == 0) {
    ::chmod(folder.c_str(), kFolderMode);  // whatever the umask took away
  } else if (errno != EEXIST) {
    ThrowSystemError("cannot create the virtual port folder", folder);
  }
  std::optional<UnsafeRegistryFolder> refused;
  const int fd = OpenFolder(folder, refused);
  // Tested before fd, because a refusal also returns -1 and would otherwise be reported as a plain
  // system error.
  if (refused) {
    throw UnsafeRegistryError(*refused);
  }
  if (fd < 0) {
    ThrowSystemError("cannot open the virtual port folder", folder);
  }
  return fd;
}

// The entry's first line, or nothing for anything but a regular file of this user's whose
// first line fits kMaxPortPathLength.
std::optional<std::string> EntryPortPath(int folderFd, const char* name) {
  // Non-blocking, so that a pipe put there cannot hold the list up.
  const Descriptor entry(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  // Type and owner are read from the open descriptor, so they describe the very file that is read
  // below, even if the name is replaced meanwhile.
  if (entry.get() < 0 || ::fstat(entry.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_uid != ::geteuid()) {
    return std::nullopt;
  }
  // The one byte above the limit shows up a line that is too long: 4096 bytes and a line feed
  // pass, while 4097 bytes without one give a line of 4097, which is refused.
  std::string text(kMaxPortPathLength + 1, '\0');
  std::size_t length = 0;
  // A read may return less than asked for, so reading goes on until the buffer is full, the file
  // ends or an error other than an interrupted call occurs.
  while (length < text.size()) {
    const ssize_t got = ::read(entry.get(), text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    length += static_cast<std::size_t>(got);
  }
  text.resize(length);
  std::string line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  if (line.empty() || line.size() > kMaxPortPathLength) {
    return std::nullopt;
  }
  return line;
}

// Four octal digits with leading zeros, so mode bits of octal 755 become "0755". The caller's
// value is masked to 07777 and so fits the buffer.
std::string ModeText(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode);
  return text;
}

std::string UnsafeText(const UnsafeRegistryFolder& folder) {
  const std::string where = "the virtual port folder " + folder.folder.string();
  switch (folder.reason) {
    case UnsafeRegistryFolder::Reason::kNotAFolder:
      return where + " is not a folder";
    case UnsafeRegistryFolder::Reason::kOtherOwner:
      return where + " belongs to user " + std::to_string(folder.owner) + ", not to this one";
    case UnsafeRegistryFolder::Reason::kOpenToOthers:
      return where + " has mode " + ModeText(folder.mode) + ", not 0700";
  }
  return where;
}

}  // namespace

UnsafeRegistryError::UnsafeRegistryError(const UnsafeRegistryFolder& folder)
    : std::runtime_error(UnsafeText(folder)) {}

fs::path VirtualPortDirectory() {
  const char* runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
  // An empty variable counts as unset; otherwise the folder would be looked for relative to the
  // current directory. The fallback carries the user id, so that users sharing /tmp get separate
  // folders.
  if (runtimeDirectory != nullptr && *runtimeDirectory != '\0') {
    return fs::path(runtimeDirectory) / kDirectoryName;
  }
  return fs::path("/tmp") / (std::string(kDirectoryName) + "-" + std::to_string(::getuid()));
}

void RegisterVirtualPort(const std::string& deviceName, const std::string& portPath) {
  RequireValidDeviceName(deviceName);
  const Descriptor folder(PrepareFolder());
  // For device "sim" and process 42 this is ".sim.42": the dot hides it from the listing, and the
  // process id keeps two simulators registering the same name apart.
  const std::string partial = kHiddenPrefix + deviceName + "." + std::to_string(::getpid());
  ::unlinkat(folder.get(), partial.c_str(), 0);  // left by an earlier process of this id
  {
    const Descriptor out(
        ::openat(folder.get(), partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0) {
      ThrowSystemError("cannot write the virtual port entry", VirtualPortDirectory() / partial);
    }
    const std::string line = portPath + '\n';
    // A short write counts as a failure as well, so a cut-off path never reaches the rename.
    if (::write(out.get(), line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      ThrowSystemError("cannot write the virtual port entry", VirtualPortDirectory() / partial);
    }
  }
  // The rename stays within one folder and replaces an existing entry of that name in a single
  // step, so registering a name again simply updates its path.
  if (::renameat(folder.get(), partial.c_str(), folder.get(), deviceName.c_str()) != 0) {
    ThrowSystemError("cannot write the virtual port entry", VirtualPortDirectory() / deviceName);
  }
}

bool UnregisterVirtualPort(const std::string& deviceName) {
  RequireValidDeviceName(deviceName);
  std::error_code error;
  // The overload with an error code does not throw: a failed removal gives false, just like a
  // missing entry.
  return fs::remove(VirtualPortDirectory() / deviceName, error);
}

VirtualPortList ListVirtualPorts() {
  VirtualPortList list;
  Descriptor folder(OpenFolder(VirtualPortDirectory(), list.refused));
  if (folder.get() < 0) {
    return list;  // refused, or no simulator has registered yet
  }
  // The stream takes over the descriptor only on success. When this fails, folder still owns it
  // and closes it on return, so release comes after the null check.
  DIR* entries = ::fdopendir(folder.get());
  if (entries == nullptr) {
    return list;
  }
  folder.release();  // closedir closes it
  while (const dirent* entry = ::readdir(entries)) {
    // This also skips "." and "..".
    if (entry->d_name[0] == kHiddenPrefix) {
      continue;
    }
    std::optional<std::string> portPath = EntryPortPath(::dirfd(entries), entry->d_name);
    std::error_code error;
    // The error code keeps exists from throwing, which would leave the loop without closing the
    // stream; a path that cannot be checked is left out.
    if (portPath && fs::exists(*portPath, error)) {
      list.ports.push_back(VirtualPort{entry->d_name, std::move(*portPath)});
    }
  }
  ::closedir(entries);
  // readdir promises no order, so sorting keeps the list the same from one call to the next.
  std::sort(list.ports.begin(), list.ports.end(),
            [](const VirtualPort& a, const VirtualPort& b) { return a.deviceName < b.deviceName; });
  return list;
}

}  // namespace kr4

#endif

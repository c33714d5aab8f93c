/*
 * Gives a descriptor one owner at a time, with -1 standing for none, so moved-from and default
 * objects close nothing.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace kr4::sim {

// Owns a POSIX file descriptor and closes it once.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  // Swapping hands the old descriptor to other, whose destructor closes it.
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }

  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace kr4::sim

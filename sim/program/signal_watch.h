#pragma once

#include <signal.h>

#include "file_descriptor.h"

namespace kr4::sim {

// Turns SIGINT, SIGTERM and SIGHUP into a readable descriptor, so the main loop ends through
// its normal path and its clean-up runs. The signals are blocked while the watch lives.
class SignalWatch {
 public:
  // Throws std::system_error.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  int Fd() const { return fd_.Get(); }

 private:
  sigset_t previousMask_{};
  FileDescriptor fd_;
};

}  // namespace kr4::sim

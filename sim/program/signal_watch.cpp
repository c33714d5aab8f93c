/*
 * Blocks three signals, then opens a signalfd that reports them, and restores the earlier mask on
 * destruction.
 */
#include "signal_watch.h"

#include <sys/signalfd.h>

#include <cerrno>
#include <system_error>

namespace kr4::sim {

SignalWatch::SignalWatch() {
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  sigaddset(&watched, SIGHUP);
  if (::sigprocmask(SIG_BLOCK, &watched, &previousMask_) != 0) {
    throw std::system_error(errno, std::generic_category(), "sigprocmask");
  }
  fd_ = FileDescriptor(::signalfd(-1, &watched, SFD_CLOEXEC));
  if (fd_.Get() < 0) {
    // The destructor does not run when a constructor throws, so the mask is restored here, with
    // errno saved before sigprocmask can change it.
    const int error = errno;
    ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    throw std::system_error(error, std::generic_category(), "signalfd");
  }
}

SignalWatch::~SignalWatch() { ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr); }

}  // namespace kr4::sim

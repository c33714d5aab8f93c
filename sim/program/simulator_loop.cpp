/*
 * Runs the event loop between the line and a PacedLine. Each pass lets the PacedLine act on the
 * current time, sleeps until a signal, line activity or the next deadline, and passes received
 * bytes on; outgoing bytes come back through the WriteLine callback. Both reading and writing the
 * line tolerate a descriptor that is not ready, which the non-blocking master needs.
 */
#include "simulator_loop.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <system_error>

namespace kr4::sim {

namespace {

constexpr std::size_t kReadSize = 4096;

void ThrowSystemError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

timespec TimeUntil(PacedLine::Clock::time_point deadline) {
  // A deadline already past gives zero, since ppoll rejects a negative timeout. A wait of 1.25 s
  // becomes 1 s and 250,000,000 ns.
  const auto wait = std::max(PacedLine::Clock::duration::zero(), deadline - PacedLine::Clock::now());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(seconds.count());
  timeout.tv_nsec =
      static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count());
  return timeout;
}

}  // namespace

// The callback captures this, so the object must stay at its address while line_ can call it.
SimulatorLoop::SimulatorLoop(Controller& controller, int lineFd, int signalFd, const LineSettings& settings)
    : lineFd_(lineFd),
      signalFd_(signalFd),
      line_(
          controller, settings, [this](const Bytes& bytes) { return WriteLine(bytes); },
          PacedLine::Clock::now()) {}

void SimulatorLoop::Run() {
  while (true) {
    line_.Step(PacedLine::Clock::now());

    // POLLOUT is asked for only while bytes are unwritten; otherwise a writable terminal would
    // wake ppoll at once on every pass.
    std::array<pollfd, 2> watched = {
        pollfd{.fd = signalFd_, .events = POLLIN, .revents = 0},
        pollfd{.fd = lineFd_,
               .events = static_cast<short>(POLLIN | (line_.HasUnwritten() ? POLLOUT : 0)),
               .revents = 0},
    };
    timespec timeout{};
    // A null timeout lets ppoll sleep without limit when no deadline is set.
    const timespec* timeoutPointer = nullptr;
    if (const std::optional<PacedLine::Clock::time_point> deadline = line_.NextDeadline()) {
      timeout = TimeUntil(*deadline);
      timeoutPointer = &timeout;
    }
    if (::ppoll(watched.data(), watched.size(), timeoutPointer, nullptr) < 0) {
      if (errno == EINTR) {
        continue;
      }
      ThrowSystemError("ppoll");
    }
    if ((watched[0].revents & POLLIN) != 0) {
      signalfd_siginfo signal{};
      if (::read(signalFd_, &signal, sizeof signal) < 0) {
        ThrowSystemError("read signalfd");
      }
      return;
    }
    const short lineEvents = watched[1].revents;
    // Waiting input is read first, even when an error or hang-up is reported with it.
    if ((lineEvents & (POLLERR | POLLNVAL | POLLHUP)) != 0 && (lineEvents & POLLIN) == 0) {
      // The slave side is held open by the pseudo-terminal itself, so this is a real failure.
      throw std::system_error(EIO, std::generic_category(), "pseudo-terminal line failed");
    }
    if ((lineEvents & POLLIN) != 0) {
      line_.Received(ReadLine(), PacedLine::Clock::now());
    }
  }
}

Bytes SimulatorLoop::ReadLine() {
  Bytes bytes(kReadSize);
  const ssize_t count = ::read(lineFd_, bytes.data(), bytes.size());
  if (count < 0) {
    if (errno == EAGAIN || errno == EINTR) {
      return {};
    }
    ThrowSystemError("read pseudo-terminal");
  }
  bytes.resize(static_cast<std::size_t>(count));
  return bytes;
}

std::size_t SimulatorLoop::WriteLine(const Bytes& bytes) {
  const ssize_t count = ::write(lineFd_, bytes.data(), bytes.size());
  if (count < 0) {
    if (errno == EAGAIN || errno == EINTR) {
      // Zero tells line_ that none of the bytes were taken.
      return 0;
    }
    ThrowSystemError("write pseudo-terminal");
  }
  return static_cast<std::size_t>(count);
}

}  // namespace kr4::sim

#include "simulator_loop.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <system_error>
#include <utility>

namespace kr4::sim {

namespace {

// 4800 baud, 8N1: ten bit times per byte.
constexpr std::chrono::nanoseconds kByteTime{10'000'000'000LL / 4800};
// A request begun and not finished after this much silence will not be finished.
constexpr std::chrono::milliseconds kQuietLine{100};
constexpr std::size_t kReadSize = 4096;

void ThrowSystemError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void LogBytes(const char* direction, const Bytes& bytes) {
  std::string line = direction;
  std::array<char, 4> hex{};
  for (const std::uint8_t byte : bytes) {
    std::snprintf(hex.data(), hex.size(), " %02X", byte);
    line += hex.data();
  }
  std::cerr << line << '\n';
}

}  // namespace

SimulatorLoop::SimulatorLoop(Controller& controller, int lineFd, int signalFd, LoopSettings settings)
    : controller_(controller), lineFd_(lineFd), signalFd_(signalFd), settings_(std::move(settings)) {}

void SimulatorLoop::Run() {
  nextStatusStep_ = Clock::now() + settings_.statusInterval;
  while (true) {
    const Clock::time_point now = Clock::now();
    DeliverDueBytes(now);
    if (quietDeadline_ && now >= *quietDeadline_) {
      controller_.LineQuiet();
      quietDeadline_.reset();
    }
    if (settings_.statusInterval.count() > 0 && now >= nextStatusStep_) {
      controller_.AdvanceStatus();
      nextStatusStep_ = now + settings_.statusInterval;
    }
    WriteAnswers(now);

    std::array<pollfd, 2> watched = {
        pollfd{.fd = signalFd_, .events = POLLIN, .revents = 0},
        pollfd{.fd = lineFd_,
               .events = static_cast<short>(POLLIN | (unwritten_.empty() ? 0 : POLLOUT)),
               .revents = 0},
    };
    timespec timeout{};
    const timespec* timeoutPointer = nullptr;
    if (const std::optional<Clock::time_point> deadline = NextDeadline()) {
      const auto wait = std::max(Clock::duration::zero(), *deadline - Clock::now());
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
      timeout.tv_sec = static_cast<time_t>(seconds.count());
      timeout.tv_nsec =
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count());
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
    if ((lineEvents & (POLLERR | POLLNVAL | POLLHUP)) != 0 && (lineEvents & POLLIN) == 0) {
      // The slave side is held open by the pseudo-terminal itself, so this is a real failure.
      throw std::system_error(EIO, std::generic_category(), "pseudo-terminal line failed");
    }
    if ((lineEvents & POLLIN) != 0) {
      ReadLine(Clock::now());
    }
  }
}

void SimulatorLoop::ReadLine(Clock::time_point now) {
  Bytes bytes(kReadSize);
  const ssize_t count = ::read(lineFd_, bytes.data(), bytes.size());
  if (count < 0) {
    if (errno == EAGAIN || errno == EINTR) {
      return;
    }
    ThrowSystemError("read pseudo-terminal");
  }
  bytes.resize(static_cast<std::size_t>(count));
  Clock::time_point due = now;
  if (settings_.pace) {
    receiveLineFreeAt_ = std::max(receiveLineFreeAt_, now) + kByteTime * static_cast<long long>(bytes.size());
    due = receiveLineFreeAt_;
  }
  arrivals_.push_back(Arrival{std::move(bytes), due});
}

void SimulatorLoop::DeliverDueBytes(Clock::time_point now) {
  bool delivered = false;
  while (!arrivals_.empty() && arrivals_.front().due <= now) {
    if (settings_.verbose) {
      LogBytes("<-", arrivals_.front().bytes);
    }
    controller_.Receive(arrivals_.front().bytes);
    arrivals_.pop_front();
    delivered = true;
  }
  if (delivered) {
    quietDeadline_ = controller_.HasPartialRequest() ? std::optional(now + kQuietLine) : std::nullopt;
    SaveNewFirmwareImage();
  }
}

void SimulatorLoop::WriteAnswers(Clock::time_point now) {
  WriteUnwritten();
  while (unwritten_.empty() && controller_.HasOutput()) {
    if (settings_.pace && now < sendLineFreeAt_) {
      return;
    }
    Bytes chunk = controller_.TakeChunk();
    if (chunk.empty()) {
      continue;
    }
    if (settings_.verbose) {
      LogBytes("->", chunk);
    }
    if (settings_.pace) {
      sendLineFreeAt_ = now + kByteTime * static_cast<long long>(chunk.size());
    }
    unwritten_ = std::move(chunk);
    WriteUnwritten();
  }
}

void SimulatorLoop::WriteUnwritten() {
  if (unwritten_.empty()) {
    return;
  }
  const ssize_t count = ::write(lineFd_, unwritten_.data(), unwritten_.size());
  if (count < 0) {
    if (errno == EAGAIN || errno == EINTR) {
      return;
    }
    ThrowSystemError("write pseudo-terminal");
  }
  unwritten_.erase(unwritten_.begin(), unwritten_.begin() + count);
}

void SimulatorLoop::SaveNewFirmwareImage() {
  if (controller_.FirmwareUpdates() == firmwareUpdatesSaved_) {
    return;
  }
  firmwareUpdatesSaved_ = controller_.FirmwareUpdates();
  if (settings_.imageOut.empty()) {
    return;
  }
  const Bytes& image = controller_.FirmwareImage();
  std::ofstream out(settings_.imageOut, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) {
    std::cerr << "kr4-sim: cannot write the firmware image to " << settings_.imageOut << '\n';
  }
}

std::optional<SimulatorLoop::Clock::time_point> SimulatorLoop::NextDeadline() const {
  std::optional<Clock::time_point> earliest;
  const auto consider = [&earliest](Clock::time_point candidate) {
    if (!earliest || candidate < *earliest) {
      earliest = candidate;
    }
  };
  if (!arrivals_.empty()) {
    consider(arrivals_.front().due);
  }
  if (quietDeadline_) {
    consider(*quietDeadline_);
  }
  if (settings_.statusInterval.count() > 0) {
    consider(nextStatusStep_);
  }
  if (settings_.pace && unwritten_.empty() && controller_.HasOutput()) {
    consider(sendLineFreeAt_);
  }
  return earliest;
}

}  // namespace kr4::sim

#include "floor_client.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "config/parameter_values.h"
#include "link/frames.h"
#include "protocol/protocol.h"

namespace kr4::bench {

namespace {

// As long as the window waits for a reply before it would write the request again; the
// floor client does not write it again, it gives up.
constexpr std::chrono::milliseconds kReplyWait{1000};
// The controller needs this pause after each acknowledged write; the window keeps it too.
constexpr std::chrono::milliseconds kPauseAfterWrite{10};
// More than any burst the controller or an adapter hands over at once.
constexpr std::size_t kReadSize = 256;

[[noreturn]] void FailWithErrno(const std::string& what) {
  throw FloorFailure(what + ": " + std::strerror(errno));
}

void MakeRawLine(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) {
    FailWithErrno("tcgetattr");
  }
  ::cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (::cfsetispeed(&settings, B4800) != 0 || ::cfsetospeed(&settings, B4800) != 0 ||
      ::tcsetattr(fd, TCSANOW, &settings) != 0) {
    FailWithErrno("tcsetattr");
  }
}

// What the write of a parameter carries, from its read reply: a text without the zero byte
// the reply ends it with (as the window writes its field's text), any other value whole.
Bytes WritePayload(const Parameter& parameter, const Bytes& reply) {
  if (parameter.kind != &kind::kText) {
    return reply;
  }
  return Bytes(reply.begin(), std::find(reply.begin(), reply.end(), std::uint8_t{0}));
}

}  // namespace

FloorClient::FloorClient(const std::string& portPath)
    : assembler_([this](std::uint8_t type, const Bytes& payload) {
        if (type == awaited_ && !reply_) {
          reply_ = payload;
        }
      }) {
  fd_ = ::open(portPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    FailWithErrno("cannot open " + portPath);
  }
  try {
    MakeRawLine(fd_);
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FloorClient::~FloorClient() { ::close(fd_); }

void FloorClient::Login(const Bytes& accessCode) {
  const Bytes reply = Exchange(request::kLogin, accessCode);
  if (reply.empty() || reply.front() != answer::kLoginAccepted) {
    throw FloorFailure("the login was refused");
  }
}

void FloorClient::Logout() { Exchange(request::kLogout, Bytes{payload::kLogout}); }

void FloorClient::ReadConfiguration() {
  for (const Parameter& parameter : kParameters) {
    parameters_[IndexOf(parameter)] =
        WritePayload(parameter, Exchange(parameter.readCode, Bytes{payload::kReadParameter}));
  }
}

void FloorClient::WriteConfiguration() {
  for (const Parameter& parameter : kParameters) {
    const std::optional<Bytes>& payload = parameters_[IndexOf(parameter)];
    if (!payload) {
      throw FloorFailure("a write needs the configuration read first");
    }
    Exchange(parameter.writeCode, *payload);
    std::this_thread::sleep_for(kPauseAfterWrite);
  }
}

Bytes FloorClient::Exchange(std::uint8_t code, const Bytes& payload) {
  awaited_ = code;
  reply_.reset();
  WriteWhole(BuildRequestFrame(code, payload));
  return AwaitReply(code);
}

void FloorClient::WriteWhole(const Bytes& frame) {
  std::size_t written = 0;
  while (written < frame.size()) {
    const ssize_t count = ::write(fd_, frame.data() + written, frame.size() - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EINTR) {
      FailWithErrno("write");
    }
    pollfd writable{fd_, POLLOUT, 0};
    if (::poll(&writable, 1, static_cast<int>(kReplyWait.count())) <= 0) {
      throw FloorFailure("the port took no bytes to write");
    }
  }
}

Bytes FloorClient::AwaitReply(std::uint8_t type) {
  const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
  std::uint8_t received[kReadSize];
  while (!reply_) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{fd_, POLLIN, 0};
    const int ready = left.count() > 0 ? ::poll(&readable, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready < 0) {
      FailWithErrno("poll");
    }
    if (ready == 0) {
      throw FloorFailure("no reply to request " + std::to_string(type) + " within 1 s");
    }
    const ssize_t count = ::read(fd_, received, sizeof received);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) {
      continue;
    }
    if (count < 0) {
      FailWithErrno("read");
    }
    if (count == 0) {
      throw FloorFailure("the port has gone");  // a hung-up line reads as nothing for ever
    }
    assembler_.Receive(Bytes(received, received + count));
  }
  return *reply_;
}

}  // namespace kr4::bench

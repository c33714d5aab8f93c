/*
 * Builds a pseudo-terminal in a fixed order: the master is opened, granted, unlocked and made
 * non-blocking, its slave path is looked up, and the slave is opened and set to a raw line. A
 * failing system call throws std::system_error, and the FileDescriptor objects close whatever was
 * open by then.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace kr4::sim {

namespace {

void ThrowSystemError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

FileDescriptor OpenMaster() {
  FileDescriptor master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (master.Get() < 0) {
    ThrowSystemError("posix_openpt");
  }
  if (::grantpt(master.Get()) != 0) {
    ThrowSystemError("grantpt");
  }
  if (::unlockpt(master.Get()) != 0) {
    ThrowSystemError("unlockpt");
  }
  // F_SETFL replaces the whole flag set, so the current flags are read first and O_NONBLOCK is
  // added.
  const int flags = ::fcntl(master.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(master.Get(), F_SETFL, flags | O_NONBLOCK) != 0) {
    ThrowSystemError("fcntl O_NONBLOCK");
  }
  return master;
}

std::string SlavePathOf(int masterFd) {
  std::array<char, 128> path{};
  // ptsname_r returns its error number, so errno is not consulted here.
  const int error = ::ptsname_r(masterFd, path.data(), path.size());
  if (error != 0) {
    throw std::system_error(error, std::generic_category(), "ptsname_r");
  }
  return path.data();
}

// Raw 8N1 at 4800 baud, no flow control: the line the controller has. The speed of a
// pseudo-terminal does not slow it; it only makes the settings look like the real port's.
void MakeRawSerialLine(int slaveFd) {
  termios settings{};
  if (::tcgetattr(slaveFd, &settings) != 0) {
    ThrowSystemError("tcgetattr");
  }
  ::cfmakeraw(&settings);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  // A blocking read on the slave returns once one byte is there, with no timer.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  if (::cfsetispeed(&settings, B4800) != 0 || ::cfsetospeed(&settings, B4800) != 0 ||
      ::tcsetattr(slaveFd, TCSANOW, &settings) != 0) {
    ThrowSystemError("tcsetattr");
  }
}

}  // namespace

// master_ is declared before slavePath_, so it is already open when the path is asked for.
PseudoTerminal::PseudoTerminal() : master_(OpenMaster()), slavePath_(SlavePathOf(master_.Get())) {
  slave_ = FileDescriptor(::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (slave_.Get() < 0) {
    ThrowSystemError("open pseudo-terminal slave");
  }
  MakeRawSerialLine(slave_.Get());
}

}  // namespace kr4::sim

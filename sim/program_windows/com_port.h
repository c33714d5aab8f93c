#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "common/bytes.h"

namespace kr4::sim {

// A COM port opened as the controller's line: 4800 baud 8N1, no flow control of any kind, DTR
// and RTS left low. Reads wait briefly for the first byte and then return what has arrived.
class ComPort {
 public:
  // NAME as the registry lists it, such as "COM7". Throws std::system_error.
  explicit ComPort(const std::string& name);
  ~ComPort();
  ComPort(const ComPort&) = delete;
  ComPort& operator=(const ComPort&) = delete;

  // Bytes received and not read yet. Also clears the port's line-error state, which would
  // otherwise hold back further reads. Throws std::system_error.
  std::size_t BytesWaiting();
  // What has arrived, waiting up to kReadWaitMs for a first byte; empty when none came.
  // Throws std::system_error.
  Bytes Read();
  // Writes from the front of BYTES and returns how many the port took; fewer than all when the
  // far end does not take them within a moment. Throws std::system_error.
  std::size_t Write(const Bytes& bytes);

  static constexpr DWORD kReadWaitMs = 50;

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace kr4::sim

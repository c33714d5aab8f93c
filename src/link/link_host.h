#pragma once

#include <chrono>

#include "common/bytes.h"

namespace kr4 {

// The transport under the request/wait engine: the port and the event loop. The program
// binds it to Qt; unit tests bind it to a fake that runs on virtual time.
class LinkHost {
 public:
  virtual ~LinkHost() = default;

  // Writes a whole frame. Throws PortError when the port is not open.
  virtual void WritePort(const Bytes& frame) = 0;
  // Handles the pending events; when there are none, blocks until the next one arrives.
  virtual void WaitForEvents() = 0;
  // Handles the pending events and returns; never blocks.
  virtual void ProcessEventsOnce() = 0;
  // Blocks the thread: nothing is handled meanwhile.
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

}  // namespace kr4

#pragma once

#include <cstdint>
#include <string>

#include "link/bytes.h"

namespace kr4 {

// Everything the request/wait engine needs of the world. The program binds it to Qt;
// unit tests bind it to a fake that runs on virtual time.
class LinkHost {
 public:
  virtual ~LinkHost() = default;

  // Writes a whole frame. Throws PortError when the port is not open.
  virtual void WritePort(const Bytes& frame) = 0;
  // Handles the pending events; when there are none, blocks until the next one arrives.
  virtual void WaitForEvents() = 0;
  // Handles the pending events and returns; never blocks.
  virtual void ProcessEventsOnce() = 0;
  virtual void Beep() = 0;
  // A modal error box with one OK button; the text is UTF-8.
  virtual void ShowErrorBox(const std::string& text) = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual void MarkLoggedOut() = 0;
  virtual void HandleReply(std::uint8_t type, const Bytes& payload) = 0;
  // Arranges for Link::RunStatusRequest to run soon, outside the tick that asks for it,
  // so that ticks keep counting during the status request's own wait.
  virtual void QueueStatusRequest() = 0;
};

}  // namespace kr4

#pragma once

#include "link/link_host.h"

namespace kr4 {

class SerialPort;

// Binds the link to Qt: waits run the event loop and block until the next event.
class QtLinkHost : public LinkHost {
 public:
  explicit QtLinkHost(SerialPort& port) : port_(port) {}

  void WritePort(const Bytes& frame) override;
  void WaitForEvents() override;
  void ProcessEventsOnce() override;
  void Sleep(std::chrono::milliseconds duration) override;

 private:
  SerialPort& port_;
};

}  // namespace kr4

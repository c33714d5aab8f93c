#pragma once

#include <functional>

#include "link/link_host.h"

namespace kr4 {

class SerialPort;

// Binds the link to Qt: waits run the event loop and block until the next event.
class QtLinkHost : public LinkHost {
 public:
  // `written` hears of every frame the port took, for the traffic log.
  explicit QtLinkHost(SerialPort& port, std::function<void(const Bytes&)> written = {})
      : port_(port), written_(std::move(written)) {}

  void WritePort(const Bytes& frame) override;
  void WaitForEvents() override;
  void ProcessEventsOnce() override;
  void Sleep(std::chrono::milliseconds duration) override;

 private:
  SerialPort& port_;
  std::function<void(const Bytes&)> written_;
};

}  // namespace kr4

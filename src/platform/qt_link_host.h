#pragma once

#include <QObject>
#include <functional>

#include "link/link.h"

class QWidget;

namespace kr4 {

class SerialPort;
class UiServices;

// Binds the link to Qt: waits run the event loop and block until the next event, the
// status request runs from a queued call so the tick never waits inside its own slot.
class QtLinkHost : public LinkHost {
 public:
  struct Callbacks {
    std::function<void()> markLoggedOut;
    std::function<void(std::uint8_t, const Bytes&)> handleReply;
    // Runs a queued call guarded like every handler.
    std::function<void(std::function<void()>)> runGuarded;
  };

  QtLinkHost(SerialPort& port, UiServices& services, QWidget* dialogParent, Callbacks callbacks);
  void AttachLink(Link& link) { link_ = &link; }

  void WritePort(const Bytes& frame) override;
  void WaitForEvents() override;
  void ProcessEventsOnce() override;
  void Beep() override;
  void ShowErrorBox(const std::string& text) override;
  void Sleep(int milliseconds) override;
  void MarkLoggedOut() override;
  void HandleReply(std::uint8_t type, const Bytes& payload) override;
  void QueueStatusRequest() override;

 private:
  SerialPort& port_;
  UiServices& services_;
  QWidget* dialogParent_;
  Callbacks callbacks_;
  Link* link_ = nullptr;
  QObject queueContext_;
};

}  // namespace kr4

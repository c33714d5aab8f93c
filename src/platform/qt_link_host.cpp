/*
 * Carries out the link's requests through Qt and the application: frames go to the port, waits run
 * the event loop, and replies and the logout go to the callbacks.
 */
#include "platform/qt_link_host.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/serial_port.h"
#include "platform/ui_services.h"

namespace kr4 {

QtLinkHost::QtLinkHost(SerialPort& port, UiServices& services, QWidget* dialogParent, Callbacks callbacks)
    : port_(port), services_(services), dialogParent_(dialogParent), callbacks_(std::move(callbacks)) {}

void QtLinkHost::WritePort(const Bytes& frame) { port_.Write(frame); }

void QtLinkHost::WaitForEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void QtLinkHost::ProcessEventsOnce() { QCoreApplication::processEvents(); }

void QtLinkHost::Beep() { services_.Beep(); }

void QtLinkHost::ShowErrorBox(const std::string& text) {
  services_.ShowError(dialogParent_, QString::fromStdString(text));
}

// Blocks the thread without running its event loop, unlike the two calls above, so no queued call
// runs on it meanwhile.
void QtLinkHost::Sleep(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

void QtLinkHost::MarkLoggedOut() { callbacks_.markLoggedOut(); }

void QtLinkHost::HandleReply(std::uint8_t type, const Bytes& payload) { callbacks_.handleReply(type, payload); }

// Returns at once; the request runs from a later pass of the event loop, inside runGuarded. link_
// is read only then, and Qt drops the call if queueContext_ is destroyed first.
void QtLinkHost::QueueStatusRequest() {
  QMetaObject::invokeMethod(
      &queueContext_, [this] { callbacks_.runGuarded([this] { link_->RunStatusRequest(); }); },
      Qt::QueuedConnection);
}

}  // namespace kr4

/*
 * Lets the link write frames, wait and sleep through Qt on the calling thread.
 */
#include "platform/serial/qt_link_host.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/serial/serial_port.h"

namespace kr4 {

void QtLinkHost::WritePort(const Bytes& frame) {
  port_.Write(frame);
  // Reached only when Write did not throw, so a failed frame is not reported. Calling an empty
  // std::function would throw.
  if (written_) {
    written_(frame);
  }
}

void QtLinkHost::WaitForEvents() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void QtLinkHost::ProcessEventsOnce() { QCoreApplication::processEvents(); }

void QtLinkHost::Sleep(std::chrono::milliseconds duration) {
  QThread::msleep(static_cast<unsigned long>(duration.count()));
}

}  // namespace kr4

#include "ui/session/session_line.h"

#include <QMetaObject>
#include <QStringList>

#include "platform/host/local_clock.h"
#include "platform/serial/serial_port.h"
#include "platform/services/exception_hook.h"
#include "traffic/frame_names.h"
#include "ui/common/utf8_text.h"

namespace kr4 {

SessionLine::SessionLine(SerialPort& port, UiServices& services, ExceptionHook& hook)
    : port_(port),
      hook_(hook),
      qtLine_(port, LocalTimeOfDay,
              [&hook](QObject* source, const std::function<void()>& work) { hook.Run(source, work); }),
      turns_(link(), services),
      poll_(link()) {
  line().SetWatcher(this);
  line().SetTrafficKeeper(&traffic_);
}

void SessionLine::Unanswered(std::uint8_t awaited) {
  if (noReply_) {
    noReply_(awaited);
  }
}

void SessionLine::PortLost(const std::string& text) {
  if (portLost_) {
    portLost_(FromUtf8(text));
  }
}

void SessionLine::StatusPollDue() {
  if (!poll_.WantsRequest()) {
    return;
  }
  // Outside the tick, so that ticks keep counting during the status request's own wait.
  QMetaObject::invokeMethod(
      this, [this] { hook_.Run(nullptr, [this] { poll_.RunStatusRequest(); }); }, Qt::QueuedConnection);
}

void SessionLine::RequestsNotSent(const std::vector<std::uint8_t>& codes) {
  QStringList names;
  for (const std::uint8_t code : codes) {
    names << FromUtf8(FrameTypeName(TrafficDirection::kSent, code));
  }
  if (note_) {
    note_(QStringLiteral("Nie wysłano do KR-4: %1. KR-4 tego nie otrzymał.").arg(names.join(QStringLiteral(", "))));
  }
}

void SessionLine::WriteStraightToPort(const Bytes& frame) {
  port_.Write(frame);
  line().KeepSent(frame);
}

void SessionLine::CloseLine() {
  // The exchange on the stack below ends at its next pass or write instead of going on
  // unseen after the window has gone.
  link().Interrupt();
  port_.Close();
}

}  // namespace kr4

#include "ui/session/session_line.h"

#include <QMetaObject>
#include <QStringList>
#include <QTimer>

#include "platform/serial/port_receiver.h"
#include "platform/serial/serial_port.h"
#include "platform/services/exception_hook.h"
#include "traffic/frame_names.h"
#include "ui/common/utf8_text.h"

namespace kr4 {

SessionLine::SessionLine(SerialPort& port, UiServices& services, ExceptionHook& hook)
    : port_(port),
      hook_(hook),
      host_(port, [this](const Bytes& frame) { traffic_.RecordSent(frame); }),
      link_(host_, *this),
      turns_(link_, services),
      poll_(link_),
      tick_(new QTimer(this)) {
  ConnectReceiver(port_, this, [this](const Bytes& bytes) { hook_.Run(&port_, [&] { link_.Receive(bytes); }); });
  // The tick runs from start to end and is never stopped.
  tick_->setTimerType(Qt::PreciseTimer);
  connect(tick_, &QTimer::timeout, this, [this] { hook_.Run(tick_, [this] { link_.Tick(); }); });
  tick_->start(static_cast<int>(kTick.count()));
}

void SessionLine::HandleReplies(ReplyType type, ReplyHandler handler) { replyHandlers_[type] = std::move(handler); }

void SessionLine::ReplyArrived(std::uint8_t type, const Bytes& payload) {
  traffic_.RecordReceived(type, payload);
  // No pass of the event loop of its own: the wait or the loop that took the bytes runs one as
  // soon as this returns, and one here cost a pass for every reply, every history entry too.
  if (const auto handler = replyHandlers_.find(ReplyTypeOf(type)); handler != replyHandlers_.end()) {
    handler->second(type, payload);
  }
}

void SessionLine::NoReply(std::uint8_t awaited) {
  if (noReply_) {
    noReply_(awaited);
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
  traffic_.RecordSent(frame);
}

void SessionLine::CloseLine() {
  // The exchange on the stack below ends at its next pass or write instead of going on
  // unseen after the window has gone.
  link_.Interrupt();
  port_.Close();
}

}  // namespace kr4

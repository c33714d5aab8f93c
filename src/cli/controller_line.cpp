/*
 * Turns a serial port into a request line with no window around it. Received bytes go from the
 * port into the link, which hands replies back through ReplyArrived; sent frames are reported by
 * the host's callback, and both directions meet in Record. A timer drives the link's Tick, so the
 * event loop must be running. Trouble with opening, a lost port and silence all pass through
 * NoteFailure.
 */
#include "cli/controller_line.h"

#include <QTime>

#include "platform/serial/port_receiver.h"
#include "platform/serial/serial_port.h"
#include "session/port_fault_text.h"

namespace kr4 {

namespace {

constexpr int kBaudRate = 4800;

TimeOfDay Now() {
  const QTime now = QTime::currentTime();
  return {now.hour(), now.minute(), now.second(), now.msec()};
}

}  // namespace

ControllerLine::ControllerLine(std::unique_ptr<SerialPort> port, const std::string& portName, bool keepTraffic)
    : port_(std::move(port)),
      portName_(portName),
      host_(*port_, [this](const Bytes& frame) { Record(TrafficDirection::kSent, frame); }),
      link_(host_, *this),
      keepTraffic_(keepTraffic) {
  port_->SetPortName(QString::fromStdString(portName));
  port_->SetBaudRate(kBaudRate);
  ConnectReceiver(*port_, this, [this](const Bytes& bytes) { link_.Receive(bytes); });
  connect(port_.get(), &SerialPort::Lost, this, [this](PortFault fault) {
    // The loss is noted before Interrupt so that its text wins over any failure the interruption
    // may bring, since NoteFailure keeps the first.
    NoteFailure(PortLostText(fault, portName_));
    link_.Interrupt();
  });
  tick_.setTimerType(Qt::PreciseTimer);
  connect(&tick_, &QTimer::timeout, this, [this] { link_.Tick(); });
  tick_.start(static_cast<int>(kTick.count()));
}

// Defined here because the header only forward-declares SerialPort, and deleting it through
// unique_ptr needs the full type.
ControllerLine::~ControllerLine() = default;

bool ControllerLine::Open(PortFault& fault) {
  try {
    port_->Open();
  } catch (const PortOpenError& error) {
    fault = error.Fault();
    NoteFailure(PortOpenFailureText(error));
    return false;
  }
  port_->SetDtr(true);
  port_->SetRts(false);
  return true;
}

void ControllerLine::Close() { port_->Close(); }

void ControllerLine::NoteFailure(const std::string& text) {
  if (!failure_) {
    failure_ = text;
  }
}

void ControllerLine::Record(TrafficDirection direction, const Bytes& frame) {
  if (keepTraffic_) {
    traffic_.Add(MakeTrafficRecord(Now(), direction, frame));
  }
}

void ControllerLine::ReplyArrived(std::uint8_t type, const Bytes& payload) {
  // Recorded before the dispatch, because MarkNewestIgnored below must hit this very frame.
  Record(TrafficDirection::kReceived, ReceivedFrame(type, payload));
  if (const auto handler = handlers_.find(ReplyTypeOf(type)); handler != handlers_.end()) {
    handler->second(type, payload);
  } else if (ReplyTypeOf(type) == ReplyType::kHistoryEntry && keepTraffic_) {
    traffic_.MarkNewestIgnored();  // nobody asked for the log
  }
}

void ControllerLine::NoReply(std::uint8_t /*awaited*/) {
  if (unansweredIsFailure_) {
    NoteFailure("Brak odpowiedzi z KR-4");
  }
}

}  // namespace kr4

#include "simulated_port.h"

#include "link/port_error.h"

namespace kr4::testing {

namespace {
constexpr int kChunkDelayMs = 2;
}

SimulatedPort::SimulatedPort(const sim::ControllerOptions& options) : controller_(options) {
  delivery_.setSingleShot(true);
  connect(&delivery_, &QTimer::timeout, this, &SimulatedPort::DeliverNextChunk);
}

void SimulatedPort::Open() {
  if (open_) {
    return;
  }
  if (!openable_.isEmpty() && !openable_.contains(name_)) {
    throw PortOpenError("no such port: " + name_.toStdString());
  }
  open_ = true;
  opened_.append(name_);
}

void SimulatedPort::SetPortName(const QString& name) {
  const bool wasOpen = open_;
  open_ = false;
  name_ = name;
  if (wasOpen) {
    Open();
  }
}

void SimulatedPort::Write(const Bytes& bytes) {
  if (!open_) {
    throw PortError("port not open");
  }
  written_.push_back(bytes);
  controller_.Receive(bytes);
  if (controller_.HasOutput() && !delivery_.isActive()) {
    delivery_.start(kChunkDelayMs);
  }
}

Bytes SimulatedPort::ReadWaiting() {
  Bytes bytes;
  bytes.swap(waiting_);
  return bytes;
}

void SimulatedPort::DeliverNextChunk() {
  if (controller_.HasOutput()) {
    const Bytes chunk = controller_.TakeChunk();
    if (!chunk.empty()) {
      waiting_.insert(waiting_.end(), chunk.begin(), chunk.end());
      emit BytesArrived();
    }
  }
  if (controller_.HasOutput()) {
    delivery_.start(kChunkDelayMs);
  }
}

}  // namespace kr4::testing

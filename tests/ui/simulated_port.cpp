#include "simulated_port.h"

#include <algorithm>

#include "link/port_error.h"

namespace kr4::testing {

SimulatedPort::SimulatedPort(const sim::ControllerOptions& options) : controller_(options) {
  delivery_.setSingleShot(true);
  connect(&delivery_, &QTimer::timeout, this, &SimulatedPort::DeliverNextGroup);
}

void SimulatedPort::Open() {
  if (open_) {
    return;
  }
  if (!openable_.isEmpty() && !openable_.contains(name_)) {
    throw PortOpenError(PortFault::kGone, name_.toStdString());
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
  if (onWrite) {
    onWrite(bytes);
  }
  StartDelivery();
}

void SimulatedPort::StartDelivery() {
  if (held_ || !open_ || (!controller_.HasOutput() && pending_.empty())) {
    return;
  }
  if (deliveryDelayMs_ > 0) {
    if (!delivery_.isActive()) {
      delivery_.start(deliveryDelayMs_);
    }
  } else if (!deliveryQueued_) {
    // Posted, so that any pass of the event loop delivers, a nested one too.
    deliveryQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          deliveryQueued_ = false;
          DeliverNextGroup();
        },
        Qt::QueuedConnection);
  }
}

void SimulatedPort::HoldAnswers(bool hold) {
  held_ = hold;
  if (held_) {
    delivery_.stop();
  } else {
    StartDelivery();
  }
}

Bytes SimulatedPort::ReadWaiting() {
  Bytes bytes;
  bytes.swap(waiting_);
  return bytes;
}

Bytes SimulatedPort::TakeGroup() {
  // One controller answer at a time, or bursts of a fixed size cutting across answers.
  while (controller_.HasOutput() && (pending_.empty() || (burstSize_ > 0 && pending_.size() < burstSize_))) {
    const Bytes chunk = controller_.TakeChunk();
    if (!companion_.empty() && !chunk.empty()) {
      const Bytes& first = companionBefore_ ? companion_ : chunk;
      const Bytes& second = companionBefore_ ? chunk : companion_;
      pending_.insert(pending_.end(), first.begin(), first.end());
      pending_.insert(pending_.end(), second.begin(), second.end());
    } else {
      pending_.insert(pending_.end(), chunk.begin(), chunk.end());
    }
  }
  const std::size_t size = burstSize_ > 0 ? std::min(burstSize_, pending_.size()) : pending_.size();
  Bytes group(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
  return group;
}

void SimulatedPort::DeliverNextGroup() {
  if (!open_ || held_) {
    return;
  }
  const Bytes group = TakeGroup();
  waiting_.insert(waiting_.end(), group.begin(), group.end());
  // The line goes on delivering while the window handles what came, as a real one does.
  StartDelivery();
  if (group.empty() || emitting_) {
    return;  // like a QIODevice: only new bytes are announced, and never inside its own handler
  }
  emitting_ = true;
  emit BytesArrived();
  emitting_ = false;
}

void SimulatedPort::SimulateLoss(PortFault fault) {
  open_ = false;
  delivery_.stop();
  waiting_.clear();
  pending_.clear();
  QMetaObject::invokeMethod(
      this, [this, fault] { emit Lost(fault); }, Qt::QueuedConnection);
}

}  // namespace kr4::testing

/*
 * Lets one operation at a time use the link and keeps at most one more. The end of an operation or
 * exchange queues RunKept, which checks the link again before starting the kept one.
 */
#include "ui/session/operation_turns.h"

#include <QAction>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "link/link.h"
#include "platform/services/ui_services.h"

namespace kr4 {

namespace {

bool StillEnabled(const QObject* control) {
  if (const auto* widget = qobject_cast<const QWidget*>(control)) {
    return widget->isEnabled();
  }
  if (const auto* action = qobject_cast<const QAction*>(control)) {
    return action->isEnabled();
  }
  // keptControl_ becomes null when its control is destroyed, which counts as disabled.
  return control != nullptr;
}

}  // namespace

void OperationTurns::Run(QObject* control, std::function<void()> operation) {
  if (!running_ && !kept_ && link_.CanStartWaitedRequest()) {
    Start(std::move(operation));
    return;
  }
  if (kept_) {
    services_.Beep();
    return;
  }
  keptControl_ = control;
  kept_ = std::move(operation);
}

void OperationTurns::Start(std::function<void()> operation) {
  running_ = true;
  // The guard also runs when the operation throws; otherwise running_ would stay true and block
  // later operations.
  const auto done = qScopeGuard([this] {
    running_ = false;
    ScheduleKept();
  });
  operation();
}

void OperationTurns::ExchangeEnded() { ScheduleKept(); }

void OperationTurns::ScheduleKept() {
  if (!kept_ || scheduled_) {
    return;
  }
  scheduled_ = true;
  // From the event loop: the exchange that just ended is still unwinding its caller.
  QTimer::singleShot(0, this, [this] { RunKept(); });
}

void OperationTurns::RunKept() {
  scheduled_ = false;
  // Still busy: the end of that exchange or operation schedules it again.
  if (!kept_ || running_ || !link_.CanStartWaitedRequest()) {
    return;
  }
  // kept_ is emptied before the start, so a press during this operation can be kept in turn.
  std::function<void()> operation = std::exchange(kept_, nullptr);
  if (!StillEnabled(keptControl_)) {
    services_.Beep();
    return;
  }
  Start(std::move(operation));
}

}  // namespace kr4

#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "link/port_error.h"

class QWidget;

namespace kr4 {

class UiServices;

// The one place an error that ends a handler is taken: every handler runs through Run, so
// an error stops that handler and nothing else. The operator hears of every one, except an
// exchange ended from outside, whose ender has told already; the box goes through the
// services, which keep it for the diagnostic report.
class ExceptionHook {
 public:
  ExceptionHook(UiServices& services, QWidget* dialogParent)
      : services_(services), dialogParent_(dialogParent) {}

  void HandleException(QObject* sender, std::exception_ptr error);
  // A port that failed under a handler (not open, a write that failed or timed out) goes
  // the way of a lost port, for the fault the write met; the session does that.
  void OnPortFailure(std::function<void(PortFault)> failed) { portFailed_ = std::move(failed); }
  // How far the operation the failure ended had got, added to the failure's message; asked
  // once per failure, also when nothing is shown, so that no note outlives its failure.
  void OnFailureContext(std::function<QString()> context) { context_ = std::move(context); }

  template <typename Handler>
  void Run(QObject* sender, Handler&& handler) {
    try {
      std::forward<Handler>(handler)();
    } catch (...) {
      HandleException(sender, std::current_exception());
    }
  }

 private:
  // "\n" and the context, or nothing.
  QString TakeContext();

  UiServices& services_;
  QWidget* dialogParent_;
  std::function<void(PortFault)> portFailed_;
  std::function<QString()> context_;
};

}  // namespace kr4

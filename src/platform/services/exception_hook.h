#pragma once

#include <QObject>
#include <exception>
#include <utility>

class QWidget;

namespace kr4 {

class UiServices;

// The one place an error that ends a handler is taken: every handler runs through Run, so
// an error stops that handler and nothing else, and the operator hears of the ones worth
// telling.
class ExceptionHook {
 public:
  ExceptionHook(UiServices& services, QWidget* dialogParent)
      : services_(services), dialogParent_(dialogParent) {}

  void HandleException(QObject* sender, std::exception_ptr error);

  template <typename Handler>
  void Run(QObject* sender, Handler&& handler) {
    try {
      std::forward<Handler>(handler)();
    } catch (...) {
      HandleException(sender, std::current_exception());
    }
  }

 private:
  UiServices& services_;
  QWidget* dialogParent_;
};

}  // namespace kr4

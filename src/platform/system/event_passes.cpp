/*
 * Runs the calling thread's event dispatcher directly, a bounded number of times and without
 * blocking.
 */
#include "platform/system/event_passes.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

namespace kr4 {

void ProcessWaitingEvents(int passes) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // A thread has no dispatcher before its event handling is set up.
  if (dispatcher == nullptr) {
    return;
  }
  for (int pass = 0; pass < passes; ++pass) {
    if (!dispatcher->processEvents(QEventLoop::AllEvents)) {
      return;
    }
  }
}

}  // namespace kr4

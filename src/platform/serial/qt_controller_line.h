#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "operations/controller_line.h"
#include "platform/serial/qt_link_host.h"

namespace kr4 {

class SerialPort;

// The controller's line on a Qt event loop, as the window and kr4ctl both build it: the port
// it is given feeds the line the bytes it reads and its loss, a timer gives the line its
// 100 ms tick from the start to the end, and waits run the event loop.
class QtControllerLine : public QObject {
 public:
  // Runs each piece of work the event loop starts on the line (the window's exception hook);
  // by default the work just runs.
  using Guard = std::function<void(QObject* source, const std::function<void()>& work)>;

  QtControllerLine(SerialPort& port, std::function<TimeOfDay()> timeOfDay, Guard guard = {});
  QtControllerLine(const QtControllerLine&) = delete;
  QtControllerLine& operator=(const QtControllerLine&) = delete;

  ControllerLine& line() { return line_; }

 private:
  void Guarded(QObject* source, const std::function<void()>& work);

  QtLinkHost host_;
  ControllerLine line_;
  QTimer tick_;
  Guard guard_;
};

}  // namespace kr4

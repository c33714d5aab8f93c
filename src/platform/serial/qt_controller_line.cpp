/*
 * Ties a serial port and a repeating timer to one ControllerLine: received bytes, port loss and
 * ticks all reach it through Guarded.
 */
#include "platform/serial/qt_controller_line.h"

#include "platform/serial/port_receiver.h"
#include "platform/serial/serial_port.h"
#include "session/port_fault_text.h"

namespace kr4 {

// line_ keeps to host_ for its port access, so host_ must stay declared before it.
QtControllerLine::QtControllerLine(SerialPort& port, std::function<TimeOfDay()> timeOfDay, Guard guard)
    : host_(port), line_(host_, std::move(timeOfDay)), guard_(std::move(guard)) {
  ConnectReceiver(port, this, [this, &port](const Bytes& bytes) { Guarded(&port, [&] { line_.Receive(bytes); }); });
  connect(&port, &SerialPort::Lost, this, [this, &port](PortFault fault) {
    // The port name is read when the loss arrives, so a port renamed since construction is
    // reported correctly.
    Guarded(&port, [&] { line_.PortLost(PortLostText(fault, port.PortName().toStdString())); });
  });
  tick_.setTimerType(Qt::PreciseTimer);
  connect(&tick_, &QTimer::timeout, this, [this] { Guarded(&tick_, [this] { line_.Tick(); }); });
  tick_.start(static_cast<int>(kTick.count()));
}

void QtControllerLine::Guarded(QObject* source, const std::function<void()>& work) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (guard_) {
    guard_(source, work);
  } else {
    work();
  }
}

}  // namespace kr4

#pragma once

#include <QObject>
#include <QString>

#include "common/bytes.h"
#include "link/port_error.h"

namespace kr4 {

// The serial port as the link uses it. The program opens a real port; window tests plug in
// the simulated controller through the same interface.
class SerialPort : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Opens the port under its current name. Throws PortOpenError, saying why where the system
  // tells it; the port stays closed.
  virtual void Open() = 0;
  virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Stores the name; an open port is closed and opened again under it.
  virtual void SetPortName(const QString& name) = 0;
  virtual QString PortName() const = 0;
  virtual void SetBaudRate(int baud) = 0;
  // Writes the whole frame before returning. Throws PortError when the port is not open.
  virtual void Write(const Bytes& bytes) = 0;
  // The bytes waiting to be read, all of them. Like a QIODevice, the port does not announce
  // bytes it reads while its own BytesArrived is being handled: see ConnectReceiver.
  virtual Bytes ReadWaiting() = 0;
  virtual void SetDtr(bool on) = 0;
  virtual void SetRts(bool on) = 0;

 signals:
  // Bytes have arrived; delivered on the UI thread.
  void BytesArrived();
  // The open port stopped working (device unplugged, permission taken away, taken over). The
  // port has closed itself already, so nothing keeps failing; delivered from the event loop,
  // never inside a call to the port.
  void Lost(kr4::PortFault fault);
};

}  // namespace kr4

#include "platform/qt_serial_port.h"

#include "link/port_error.h"

namespace kr4 {

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
  port_.setPortName(QStringLiteral("COM1"));
  connect(&port_, &QSerialPort::readyRead, this, &SerialPort::BytesArrived);
}

void QtSerialPort::Open() {
  if (port_.isOpen()) {
    return;
  }
  if (!port_.open(QIODevice::ReadWrite)) {
    throw PortOpenError("cannot open " + port_.portName().toStdString() + ": " + port_.errorString().toStdString());
  }
  // Settings applied after opening reach the device; a pseudo-terminal refuses some of them
  // (modem lines), which does not stop it from carrying bytes.
  port_.setBaudRate(baudRate_);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  port_.clearError();
}

bool QtSerialPort::IsOpen() const { return port_.isOpen(); }

void QtSerialPort::SetPortName(const QString& name) {
  const bool wasOpen = port_.isOpen();
  if (wasOpen) {
    port_.close();
  }
  port_.setPortName(name);
  if (wasOpen) {
    Open();
  }
}

QString QtSerialPort::PortName() const { return port_.portName(); }

void QtSerialPort::SetBaudRate(int baud) {
  baudRate_ = baud;
  if (port_.isOpen()) {
    port_.setBaudRate(baud);
  }
}

void QtSerialPort::Write(const Bytes& bytes) {
  if (!port_.isOpen()) {
    throw PortError("the serial port is not open");
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    throw PortError("write failed: " + port_.errorString().toStdString());
  }
  // The whole frame leaves before the call returns; at 4800 baud a 133-byte block takes
  // under 300 ms.
  while (port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(1000)) {
      throw PortError("write timed out: " + port_.errorString().toStdString());
    }
  }
}

Bytes QtSerialPort::ReadWaiting() {
  const QByteArray data = port_.readAll();
  return Bytes(data.begin(), data.end());
}

void QtSerialPort::SetDtr(bool on) {
  port_.setDataTerminalReady(on);
  port_.clearError();
}

void QtSerialPort::SetRts(bool on) {
  port_.setRequestToSend(on);
  port_.clearError();
}

}  // namespace kr4

#pragma once

#include <QSerialPort>
#include <optional>

#include "platform/serial/serial_port.h"

namespace kr4 {

// A real serial port: 8N1, no flow control of any kind, NUL bytes delivered as they come.
// When the open port fails (an adapter unplugged) outside a write, it closes itself and reports
// Lost once; a write that fails throws with the fault and leaves the closing to its caller.
class QtSerialPort : public SerialPort {
  Q_OBJECT

 public:
  explicit QtSerialPort(QObject* parent = nullptr);

  void Open() override;
  bool IsOpen() const override;
  void Close() override { port_.close(); }
  void SetPortName(const QString& name) override;
  QString PortName() const override;
  void SetBaudRate(int baud) override;
  void Write(const Bytes& bytes) override;
  Bytes ReadWaiting() override;
  void SetDtr(bool on) override;
  void SetRts(bool on) override;

 private:
  void ErrorOccurred(QSerialPort::SerialPortError error);
  PortOpenError OpenFailure() const;
  // Throws PortError with the fault the write met.
  [[noreturn]] void ThrowWriteFailure(const char* what);

  QSerialPort port_;
  // The name as given: Qt gives /dev/pts/3 back as "pts/3", and the two would show as two
  // ports.
  QString name_ = QStringLiteral("COM1");
  int baudRate_ = 4800;
  bool writing_ = false;
  std::optional<PortFault> writeFault_;
};

}  // namespace kr4

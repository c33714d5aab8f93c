#pragma once

#include <QSerialPort>

#include "platform/serial/serial_port.h"

namespace kr4 {

// A real serial port: 8N1, no flow control of any kind, NUL bytes delivered as they come.
// When the open port fails (an adapter unplugged), it closes itself and reports Lost once.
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

  QSerialPort port_;
  // The name as given: Qt gives /dev/pts/3 back as "pts/3", and the two would show as two
  // ports.
  QString name_ = QStringLiteral("COM1");
  int baudRate_ = 4800;
};

}  // namespace kr4

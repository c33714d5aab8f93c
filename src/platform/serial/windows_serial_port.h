#pragma once

#ifdef _WIN32

#include <windows.h>

#include <QWinEventNotifier>

#include "platform/serial/serial_port.h"

namespace kr4 {

// A COM port driven through the Windows API: 8N1, no flow control of any kind, NUL bytes
// delivered as they come. One overlapped read of a single byte is always waiting; when it
// completes, whatever else the driver holds is read at once and announced. When the open port
// fails (an adapter unplugged) between writes, it closes itself and reports Lost once; a write
// that fails throws and leaves the closing to its caller.
class WindowsSerialPort : public SerialPort {
  Q_OBJECT

 public:
  explicit WindowsSerialPort(QObject* parent = nullptr);
  ~WindowsSerialPort() override;

  void Open() override;
  bool IsOpen() const override;
  void Close() override;
  void SetPortName(const QString& name) override;
  QString PortName() const override;
  void SetBaudRate(int baud) override;
  void Write(const Bytes& bytes) override;
  Bytes ReadWaiting() override;
  void SetDtr(bool on) override;
  void SetRts(bool on) override;

 private:
  void StartRead();
  void ReadCompleted();
  void ReadRest();
  void Fail(DWORD error);

  QString name_ = QStringLiteral("COM1");
  int baudRate_ = 4800;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  OVERLAPPED read_{};
  OVERLAPPED write_{};
  unsigned char firstByte_ = 0;
  Bytes received_;
  bool announcing_ = false;  // an announcement is queued or being handled
  QWinEventNotifier readDone_;
};

}  // namespace kr4

#endif

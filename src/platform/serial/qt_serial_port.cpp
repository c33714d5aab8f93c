#include "platform/serial/qt_serial_port.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSerialPortInfo>
#include <algorithm>
#include <optional>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/serial/port_holder.h"

namespace kr4 {

namespace {

// The errors of an open port that mean it no longer carries bytes. Others (a modem line a
// pseudo-terminal refuses, a time-out) leave it usable.
std::optional<PortFault> LossFault(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::ResourceError:
      return PortFault::kGone;
    case QSerialPort::PermissionError:
      return PortFault::kNoPermission;
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
      return PortFault::kOther;
    default:
      return std::nullopt;
  }
}

}  // namespace

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
  port_.setPortName(name_);
  connect(&port_, &QSerialPort::readyRead, this, &SerialPort::BytesArrived);
  connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::ErrorOccurred);
}

void QtSerialPort::Open() {
  if (port_.isOpen()) {
    return;
  }
  port_.clearError();
  if (!port_.open(QIODevice::ReadWrite)) {
    throw OpenFailure();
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

PortOpenError QtSerialPort::OpenFailure() const {
  const std::string name = name_.toStdString();
  // Qt's own rule: a name without a folder is one in /dev. QSerialPortInfo knows only the
  // ports the system lists, not a pseudo-terminal.
  const QString path = name_.startsWith(QLatin1Char('/')) ? name_ : QStringLiteral("/dev/") + name_;
  switch (port_.error()) {
    case QSerialPort::DeviceNotFoundError:
      return PortOpenError(PortFault::kGone, name);
    case QSerialPort::PermissionError: {
#ifdef _WIN32
      // Windows refuses a port that another program holds as access denied.
      return PortOpenError(PortFault::kBusy, name);
#else
      // The system says "permission" both for a device the user may not open and for one
      // that another program has locked; only the first fails this check.
      const QByteArray localPath = QFile::encodeName(path);
      if (::access(localPath.constData(), R_OK | W_OK) == 0) {
        return PortOpenError(PortFault::kBusy, name, PortHolder(localPath.toStdString()));
      }
      return PortOpenError(PortFault::kNoPermission, name, QFileInfo(path).group().toStdString());
#endif
    }
    default:
      return PortOpenError(PortFault::kOther, name);
  }
}

void QtSerialPort::ErrorOccurred(QSerialPort::SerialPortError error) {
  if (!port_.isOpen()) {
    return;  // a failed open is reported by Open itself
  }
  std::optional<PortFault> fault = LossFault(error);
  if (!fault) {
    return;
  }
  // A failed read or write says little; a device node that has gone says what happened.
  if (fault == PortFault::kOther && !QFileInfo::exists(QSerialPortInfo(port_).systemLocation())) {
    fault = PortFault::kGone;
  }
  if (writing_) {
    // The write that met the error throws it; closing here would have the next request find
    // a closed port and say that nothing was sent.
    writeFault_ = fault;
    return;
  }
  // Closing stops the read notifier: a vanished device would otherwise wake the loop again
  // and again. The report waits for the event loop, so the call that met the error (a write
  // inside a wait) just fails and unwinds first.
  port_.close();
  QMetaObject::invokeMethod(
      this, [this, lost = *fault] { emit Lost(lost); }, Qt::QueuedConnection);
}

bool QtSerialPort::IsOpen() const { return port_.isOpen(); }

void QtSerialPort::SetPortName(const QString& name) {
  const bool wasOpen = port_.isOpen();
  if (wasOpen) {
    port_.close();
  }
  name_ = name;
  port_.setPortName(name);
  if (wasOpen) {
    Open();
  }
}

QString QtSerialPort::PortName() const { return name_; }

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
  writing_ = true;
  writeFault_.reset();
  const auto done = qScopeGuard([this] { writing_ = false; });
  const auto size = static_cast<qint64>(bytes.size());
  if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    ThrowWriteFailure("write failed: ");
  }
  // The whole frame leaves before the call returns; at 4800 baud a 133-byte block takes
  // under 300 ms.
  while (!writeFault_ && port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(1000)) {
      ThrowWriteFailure("write timed out: ");
    }
  }
  if (writeFault_) {
    ThrowWriteFailure("the serial port failed during the write: ");
  }
}

void QtSerialPort::ThrowWriteFailure(const char* what) {
  throw PortError(what + port_.errorString().toStdString(), writeFault_.value_or(PortFault::kOther));
}

Bytes QtSerialPort::ReadWaiting() {
  // Exactly the bytes waiting, straight into the result: readAll() grows a buffer by the
  // port's whole read chunk and copies it out, then does so again to find nothing more, for
  // each byte a byte-paced line brings.
  const qint64 waiting = port_.isOpen() ? port_.bytesAvailable() : 0;
  if (waiting <= 0) {
    return {};
  }
  Bytes bytes(static_cast<std::size_t>(waiting));
  const qint64 read = port_.read(reinterpret_cast<char*>(bytes.data()), waiting);
  bytes.resize(static_cast<std::size_t>(std::max<qint64>(read, 0)));
  return bytes;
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

#ifdef _WIN32

#include "platform/serial/windows_serial_port.h"

#include <string>
#include <utility>

#include "platform/serial/windows_line.h"

namespace kr4 {

namespace {

// Bounds a write the line does not take; the longest frame needs about 540 ms at 4800 baud.
constexpr DWORD kWriteWaitMs = 2000;

// The errors of an open port that mean its device went away (an adapter unplugged).
bool MeansGone(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_BAD_COMMAND:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_GEN_FAILURE:
      return true;
    default:
      return false;
  }
}

PortFault WriteFault(DWORD error) { return MeansGone(error) ? PortFault::kGone : PortFault::kOther; }

PortFault OpenFault(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return PortFault::kGone;
    case ERROR_ACCESS_DENIED:  // Windows refuses a port that another program holds this way
    case ERROR_SHARING_VIOLATION:
      return PortFault::kBusy;
    default:
      return PortFault::kOther;
  }
}

}  // namespace

WindowsSerialPort::WindowsSerialPort(QObject* parent) : SerialPort(parent) {
  read_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  write_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  readDone_.setHandle(read_.hEvent);
  readDone_.setEnabled(false);
  connect(&readDone_, &QWinEventNotifier::activated, this, &WindowsSerialPort::ReadCompleted);
}

WindowsSerialPort::~WindowsSerialPort() {
  Close();
  ::CloseHandle(read_.hEvent);
  ::CloseHandle(write_.hEvent);
}

void WindowsSerialPort::Open() {
  if (IsOpen()) {
    return;
  }
  handle_ = ::CreateFileW(ComDevicePath(name_.toStdWString()).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                          nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) {
    throw PortOpenError(OpenFault(::GetLastError()), name_.toStdString());
  }
  // A read returns what is waiting at once, or else waits for the first byte to come.
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = MAXDWORD - 1;
  timeouts.WriteTotalTimeoutConstant = kWriteWaitMs;
  if (!SetControllerLine(handle_, static_cast<DWORD>(baudRate_), ModemLines::kRaised) ||
      !::SetCommTimeouts(handle_, &timeouts)) {
    ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    throw PortOpenError(PortFault::kOther, name_.toStdString());
  }
  ::PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR);
  readDone_.setEnabled(true);
  StartRead();
}

bool WindowsSerialPort::IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

void WindowsSerialPort::Close() {
  if (!IsOpen()) {
    return;
  }
  readDone_.setEnabled(false);
  ::CancelIoEx(handle_, nullptr);
  DWORD count = 0;
  ::GetOverlappedResult(handle_, &read_, &count, TRUE);  // the cancelled read has ended
  ::CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  received_.clear();
}

void WindowsSerialPort::SetPortName(const QString& name) {
  const bool wasOpen = IsOpen();
  Close();
  name_ = name;
  if (wasOpen) {
    Open();
  }
}

QString WindowsSerialPort::PortName() const { return name_; }

void WindowsSerialPort::SetBaudRate(int baud) {
  baudRate_ = baud;
  if (IsOpen()) {
    SetControllerLine(handle_, static_cast<DWORD>(baudRate_), ModemLines::kRaised);
  }
}

// A read of one byte waits in the driver; its completion wakes the event loop.
void WindowsSerialPort::StartRead() {
  if (!::ReadFile(handle_, &firstByte_, 1, nullptr, &read_) && ::GetLastError() != ERROR_IO_PENDING) {
    Fail(::GetLastError());
  }
}

void WindowsSerialPort::ReadCompleted() {
  if (!IsOpen()) {
    return;
  }
  DWORD count = 0;
  if (!::GetOverlappedResult(handle_, &read_, &count, FALSE)) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_IO_INCOMPLETE) {  // a wake-up left over from the previous read
      Fail(error);
    }
    return;
  }
  if (count == 1) {
    received_.push_back(firstByte_);
  }
  ReadRest();
  if (!IsOpen()) {
    return;
  }
  StartRead();
  // Announced from the event loop, so this handler has returned and the notifier waits for
  // the next read again while the bytes are handled; nothing is announced while an
  // announcement is being handled, as a QIODevice does.
  if (!received_.empty() && !announcing_) {
    announcing_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          emit BytesArrived();
          announcing_ = false;
        },
        Qt::QueuedConnection);
  }
}

// What the driver holds besides the first byte, read at once (it is already there).
void WindowsSerialPort::ReadRest() {
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(handle_, &errors, &status)) {
    Fail(::GetLastError());
    return;
  }
  if (status.cbInQue == 0) {
    return;
  }
  Bytes rest(status.cbInQue);
  DWORD count = 0;
  if (!::ReadFile(handle_, rest.data(), status.cbInQue, nullptr, &read_) &&
      ::GetLastError() != ERROR_IO_PENDING) {
    Fail(::GetLastError());
    return;
  }
  if (!::GetOverlappedResult(handle_, &read_, &count, TRUE)) {
    Fail(::GetLastError());
    return;
  }
  received_.insert(received_.end(), rest.begin(), rest.begin() + count);
}

void WindowsSerialPort::Write(const Bytes& bytes) {
  if (!IsOpen()) {
    throw PortError("the serial port is not open");
  }
  const auto size = static_cast<DWORD>(bytes.size());
  DWORD written = 0;
  // A failed write leaves the port open: the one who meets the error closes it and tells why,
  // so the next request does not find a port that closed itself.
  if (!::WriteFile(handle_, bytes.data(), size, nullptr, &write_) && ::GetLastError() != ERROR_IO_PENDING) {
    throw PortError("the serial port failed during the write", WriteFault(::GetLastError()));
  }
  // The whole frame leaves before the call returns.
  if (!::GetOverlappedResult(handle_, &write_, &written, TRUE)) {
    throw PortError("the serial port failed during the write", WriteFault(::GetLastError()));
  }
  if (written != size) {
    throw PortError("write timed out");
  }
}

Bytes WindowsSerialPort::ReadWaiting() { return std::exchange(received_, {}); }

// A line the driver cannot set (a virtual port without modem lines) carries bytes all the same.
void WindowsSerialPort::SetDtr(bool on) {
  if (IsOpen()) {
    ::EscapeCommFunction(handle_, on ? SETDTR : CLRDTR);
  }
}

void WindowsSerialPort::SetRts(bool on) {
  if (IsOpen()) {
    ::EscapeCommFunction(handle_, on ? SETRTS : CLRRTS);
  }
}

// Closing stops the reads, so a vanished device does not wake the loop again and again. The
// report waits for the event loop, so the call that met the error just fails and unwinds first.
void WindowsSerialPort::Fail(DWORD error) {
  Close();
  const PortFault fault = WriteFault(error);
  QMetaObject::invokeMethod(
      this, [this, fault] { emit Lost(fault); }, Qt::QueuedConnection);
}

}  // namespace kr4

#endif

#include "com_port.h"

#include <algorithm>
#include <system_error>

#include "platform/serial/windows_line.h"

namespace kr4::sim {

namespace {

// Bounds a write that the far end does not drain, so a stop request is still seen soon.
constexpr DWORD kWriteWaitMs = 200;
constexpr std::size_t kReadSize = 4096;

[[noreturn]] void ThrowLastError(const std::string& what) {
  throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

void MakeControllerLine(HANDLE handle, const std::string& name) {
  if (!SetControllerLine(handle, CBR_4800, ModemLines::kLow)) {
    ThrowLastError("SetCommState " + name);
  }
  // ReadFile returns at once with whatever is waiting, otherwise with the first bytes to come,
  // or with nothing after kReadWaitMs.
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = ComPort::kReadWaitMs;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = kWriteWaitMs;
  if (!::SetCommTimeouts(handle, &timeouts)) {
    ThrowLastError("SetCommTimeouts " + name);
  }
  // Whatever the far end sent before the simulator was there is no request to it.
  if (!::PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR)) {
    ThrowLastError("PurgeComm " + name);
  }
}

}  // namespace

ComPort::ComPort(const std::string& name) {
  handle_ =
      ::CreateFileW(ComDevicePath(std::wstring(name.begin(), name.end())).c_str(),
                    GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) {
    ThrowLastError("cannot open " + name);
  }
  try {
    MakeControllerLine(handle_, name);
  } catch (...) {
    ::CloseHandle(handle_);
    throw;
  }
}

ComPort::~ComPort() { ::CloseHandle(handle_); }

std::size_t ComPort::BytesWaiting() {
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(handle_, &errors, &status)) {
    ThrowLastError("ClearCommError");
  }
  return status.cbInQue;
}

Bytes ComPort::Read() {
  // Asking for exactly what is waiting, or for one byte when nothing is, returns as soon as the
  // bytes are there whichever way the driver reads the MAXDWORD timeouts.
  Bytes bytes(std::clamp<std::size_t>(BytesWaiting(), 1, kReadSize));
  DWORD count = 0;
  if (!::ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)) {
    ThrowLastError("ReadFile");
  }
  bytes.resize(count);
  return bytes;
}

std::size_t ComPort::Write(const Bytes& bytes) {
  DWORD count = 0;
  if (!::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr)) {
    ThrowLastError("WriteFile");
  }
  return count;
}

}  // namespace kr4::sim

/*
 * Forms the path by which a COM port is opened and, once it is open, sets its line for the
 * controller's frames.
 */
#ifdef _WIN32

#include "platform/serial/windows_line.h"

namespace kr4 {

bool SetControllerLine(HANDLE port, DWORD baudRate, ModemLines modemLines) {
  DCB line{};
  line.DCBlength = sizeof line;
  // Starting from the driver's current settings keeps the fields not assigned below, such as the
  // XON and XOFF limits, as they were.
  if (!::GetCommState(port, &line)) {
    return false;
  }
  const bool raised = modemLines == ModemLines::kRaised;
  line.BaudRate = baudRate;
  line.ByteSize = 8;
  line.Parity = NOPARITY;
  line.StopBits = ONESTOPBIT;
  line.fBinary = TRUE;
  line.fParity = FALSE;
  line.fOutxCtsFlow = FALSE;
  line.fOutxDsrFlow = FALSE;
  line.fDtrControl = raised ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
  line.fDsrSensitivity = FALSE;
  line.fTXContinueOnXoff = TRUE;
  line.fOutX = FALSE;
  line.fInX = FALSE;
  line.fErrorChar = FALSE;
  line.fNull = FALSE;  // zero bytes are data in the frames
  line.fRtsControl = raised ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
  line.fAbortOnError = FALSE;
  return ::SetCommState(port, &line) != 0;
}

std::wstring ComDevicePath(const std::wstring& name) {
  const std::wstring prefix = L"\\\\.\\";
  // COM10 becomes \\.\COM10; a name that already has the prefix comes back unchanged, so applying
  // this twice does no harm.
  return name.starts_with(prefix) ? name : prefix + name;
}

}  // namespace kr4

#endif

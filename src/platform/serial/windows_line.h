#pragma once

#ifdef _WIN32

#include <windows.h>

#include <string>

namespace kr4 {

// The controller's line on an open COM port, for the configurator and the simulator alike:
// the baud rate given, 8N1, binary, no flow control of any kind, zero bytes kept as data.
// DTR and RTS are raised or left low as asked. False when the driver refuses it.
enum class ModemLines { kLow, kRaised };
bool SetControllerLine(HANDLE port, DWORD baudRate, ModemLines modemLines);

// The path that opens the COM port NAME: names such as COM10 and above open only through the
// device namespace, so every name goes through it.
std::wstring ComDevicePath(const std::wstring& name);

}  // namespace kr4

#endif

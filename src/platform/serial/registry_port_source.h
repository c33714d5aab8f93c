/*
 * Offers the serial ports named in the Windows registry as a port list.
 */
#pragma once

#ifdef _WIN32

#include <windows.h>

#include "link/port_list.h"

namespace kr4 {

// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, read only.
class RegistryPortSource : public PortListSource {
 public:
  bool OpenKey() override;
  Fetch FetchValue(unsigned index, std::size_t nameRoom, std::size_t dataRoom, Value& value) override;
  void CloseKey() override;

 private:
  // Filled by OpenKey, read by FetchValue and released by CloseKey, so they run in that order.
  HKEY key_ = nullptr;
};

}  // namespace kr4

#endif

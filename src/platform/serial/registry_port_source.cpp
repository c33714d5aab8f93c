/*
 * Reads the values under the SERIALCOMM registry key, one per index, between OpenKey and CloseKey;
 * running past the last value is told apart from a failed read.
 */
#ifdef _WIN32

#include "platform/serial/registry_port_source.h"

#include <vector>

namespace kr4 {

bool RegistryPortSource::OpenKey() {
  return RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key_) ==
         ERROR_SUCCESS;
}

PortListSource::Fetch RegistryPortSource::FetchValue(unsigned index, std::size_t nameRoom,
                                                     std::size_t dataRoom, Value& value) {
  std::vector<char> name(nameRoom);
  std::vector<BYTE> data(dataRoom);
  // Each length goes in as the room and comes back as the size used. The name's room must also
  // hold its terminating null, so a 7-character name needs a nameRoom of at least 8.
  DWORD nameLength = static_cast<DWORD>(nameRoom);
  DWORD dataLength = static_cast<DWORD>(dataRoom);
  const LONG result =
      RegEnumValueA(key_, index, name.data(), &nameLength, nullptr, nullptr, data.data(), &dataLength);
  if (result == ERROR_NO_MORE_ITEMS) {
    return Fetch::kNoMoreItems;
  }
  if (result != ERROR_SUCCESS) {
    return Fetch::kFailed;  // ERROR_MORE_DATA included: the value does not fit its room
  }
  value.deviceName.assign(name.data(), nameLength);
  // The length counts bytes as stored, so a string stored with its terminating null keeps it here.
  value.data.assign(reinterpret_cast<const char*>(data.data()), dataLength);
  return Fetch::kOk;
}

void RegistryPortSource::CloseKey() {
  RegCloseKey(key_);
  key_ = nullptr;
}

}  // namespace kr4

#endif

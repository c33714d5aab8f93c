#include "session/port_list_text.h"

#include <cstdio>

namespace kr4 {

std::string SimulatedPortLabel(const std::string& deviceName) { return "symulator KR-4 (" + deviceName + ")"; }

std::string UnsafeRegistryText(const UnsafeRegistryFolder& folder) {
  const std::string path = folder.folder.string();
  std::string text = "Porty symulatora pominięte: ";
  switch (folder.reason) {
    case UnsafeRegistryFolder::Reason::kNotAFolder:
      return text + path + " nie jest folderem.";
    case UnsafeRegistryFolder::Reason::kOtherOwner:
      return text + "folder " + path + " należy do innego użytkownika (uid " + std::to_string(folder.owner) + ").";
    case UnsafeRegistryFolder::Reason::kOpenToOthers: {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", folder.mode);
      return text + "folder " + path + " ma prawa " + mode + " zamiast 0700.";
    }
  }
  return text + path;
}

}  // namespace kr4

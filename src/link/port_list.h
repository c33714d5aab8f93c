#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kr4 {

// The system's list of serial ports, read the way the registry's SERIALCOMM key is read:
// one value per port, the value's name the device name, its data the port name.
class PortListSource {
 public:
  enum class Fetch { kOk, kNoMoreItems, kFailed };
  struct Value {
    std::string deviceName;
    std::string data;  // may hold a terminating NUL and anything after it
  };

  virtual ~PortListSource() = default;
  virtual bool OpenKey() = 0;
  // Fetches the value at the index; a name or data longer than its room fails.
  virtual Fetch FetchValue(unsigned index, std::size_t nameRoom, std::size_t dataRoom, Value& value) = 0;
  virtual void CloseKey() = 0;
  // Why ports the source knows of were left out at the last opening, for the list's tip
  // (UTF-8); empty when none were.
  virtual std::string Note() const { return {}; }
};

struct PortLists {
  std::vector<std::string> portNames;
  std::vector<std::string> deviceNames;
  std::string note;  // the source's Note()

  bool operator==(const PortLists&) const = default;
};

constexpr std::size_t kPortValueRoom = 256;

// Refills the lists (and the note) from the source and replaces the target's entries by the port names.
// A key that cannot be opened changes nothing; a value that cannot be fetched ends the list.
void EnumerateSerialPorts(PortListSource& source, PortLists& lists, std::vector<std::string>& target);

}  // namespace kr4

/*
 * Reads a port source value by value, from index 0 until a fetch does not succeed, and hands over
 * the names found.
 */
#include "link/port_list.h"

namespace kr4 {

void EnumerateSerialPorts(PortListSource& source, PortLists& lists, std::vector<std::string>& target) {
  if (!source.OpenKey()) {
    return;
  }
  // Closes the key on every way out, exceptions included.
  struct KeyCloser {
    PortListSource& source;
    ~KeyCloser() { source.CloseKey(); }
  } closer{source};

  lists.portNames.clear();
  lists.deviceNames.clear();
  std::vector<std::string> found;
  PortListSource::Value value;
  for (unsigned index = 0;; ++index) {
    if (source.FetchValue(index, kPortValueRoom, kPortValueRoom, value) != PortListSource::Fetch::kOk) {
      break;
    }
    // Without a NUL, find returns npos and substr takes the whole data.
    const std::string portName = value.data.substr(0, value.data.find('\0'));
    lists.deviceNames.push_back(value.deviceName);
    lists.portNames.push_back(portName);
    found.push_back(portName);
  }
  lists.note = source.Note();
  target = std::move(found);
}

}  // namespace kr4

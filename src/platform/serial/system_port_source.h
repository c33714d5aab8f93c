#pragma once

#include <QDateTime>
#include <vector>

#include "link/port_list.h"

namespace kr4 {

// Linux and other systems without the registry: the serial devices Qt finds, then the
// ports that running simulators have registered, labelled as the simulator's.
class SystemPortSource : public PortListSource {
 public:
  bool OpenKey() override;
  Fetch FetchValue(unsigned index, std::size_t nameRoom, std::size_t dataRoom, Value& value) override;
  void CloseKey() override;
  std::string Note() const override { return note_; }

 private:
  // Finding the serial devices walks every terminal device of the system, too much for a
  // list read every second; they are found again only when /dev has changed since, as it
  // does when a device node comes or goes.
  void FindSerialDevices();

  std::vector<Value> serialDevices_;
  QDateTime devicesChangedAt_;  // /dev's modification time when serialDevices_ was found
  bool devicesFound_ = false;
  std::vector<Value> snapshot_;
  std::string note_;  // why the simulators' ports were not read, at the last opening
};

}  // namespace kr4

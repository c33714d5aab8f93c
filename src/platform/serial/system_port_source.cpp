/*
 * Serves the port list in steps: OpenKey takes a snapshot, FetchValue hands it out by index until
 * kNoMoreItems, and CloseKey empties it. Real devices come from a cache, while the simulators'
 * ports are listed afresh at each opening. note_ outlives CloseKey and is replaced at the next
 * OpenKey.
 */
#include "platform/serial/system_port_source.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include "link/virtual_ports.h"
#include "session/port_list_text.h"

namespace kr4 {

void SystemPortSource::FindSerialDevices() {
  // Taken before the search, so that a node made during it is found at the next reading.
  const QDateTime devicesChangedAt = QFileInfo(QStringLiteral("/dev")).lastModified();
  // The flag forces the first search even where /dev is missing and there is no time to compare.
  if (devicesFound_ && devicesChangedAt == devicesChangedAt_) {
    return;
  }
  serialDevices_.clear();
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    serialDevices_.push_back({info.portName().toStdString(), info.systemLocation().toStdString()});
  }
  devicesChangedAt_ = devicesChangedAt;
  devicesFound_ = true;
}

bool SystemPortSource::OpenKey() {
  FindSerialDevices();
  snapshot_ = serialDevices_;
  const VirtualPortList simulators = ListVirtualPorts();
  for (const VirtualPort& port : simulators.ports) {
    snapshot_.push_back({SimulatedPortLabel(port.deviceName), port.portPath});
  }
  note_ = simulators.refused ? UnsafeRegistryText(*simulators.refused) : std::string();
  return true;
}

PortListSource::Fetch SystemPortSource::FetchValue(unsigned index, std::size_t nameRoom, std::size_t dataRoom,
                                                   Value& value) {
  if (index >= snapshot_.size()) {
    return Fetch::kNoMoreItems;
  }
  const Value& found = snapshot_[index];
  // One place of each room stays unused: with nameRoom 16, a name of 15 bytes passes and one of 16
  // fails.
  if (found.deviceName.size() >= nameRoom || found.data.size() >= dataRoom) {
    return Fetch::kFailed;
  }
  value = found;
  return Fetch::kOk;
}

void SystemPortSource::CloseKey() { snapshot_.clear(); }

}  // namespace kr4

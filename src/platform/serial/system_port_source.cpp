/*
 * Gathers the port list when the key is opened and serves it by index until it is closed, so a
 * port that comes or goes meanwhile does not shift the indexes.
 */
#include "platform/serial/system_port_source.h"

#include <QFileInfo>
#include <QSerialPortInfo>

#include "link/virtual_ports.h"

namespace kr4 {

void SystemPortSource::FindSerialDevices() {
  // Taken before the search, so that a node made during it is found at the next reading.
  const QDateTime devicesChangedAt = QFileInfo(QStringLiteral("/dev")).lastModified();
  // The flag forces the first search: if /dev gave no valid time, it would equal the initial
  // devicesChangedAt_.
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
  // Works on a copy, so the virtual ports, listed anew at each opening, do not pile up in the
  // cached devices.
  snapshot_ = serialDevices_;
  for (const VirtualPort& port : ListVirtualPorts()) {
    snapshot_.push_back({port.deviceName, port.portPath});
  }
  return true;
}

PortListSource::Fetch SystemPortSource::FetchValue(unsigned index, std::size_t nameRoom, std::size_t dataRoom,
                                                   Value& value) {
  if (index >= snapshot_.size()) {
    return Fetch::kNoMoreItems;
  }
  const Value& found = snapshot_[index];
  // One place stays spare: a 12-character path needs a dataRoom of at least 13. On kFailed, value
  // is left untouched.
  if (found.deviceName.size() >= nameRoom || found.data.size() >= dataRoom) {
    return Fetch::kFailed;
  }
  value = found;
  return Fetch::kOk;
}

void SystemPortSource::CloseKey() { snapshot_.clear(); }

}  // namespace kr4

#include "cli/port_listing.h"

#include <cstdio>

#ifdef _WIN32
#include "link/port_list.h"
#include "platform/serial/registry_port_source.h"
#else
#include <QSerialPortInfo>

#include "link/virtual_ports.h"
#include "session/port_list_text.h"
#endif

namespace kr4 {

namespace {

#ifndef _WIN32
std::string UsbId(const QSerialPortInfo& info) {
  if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) {
    return {};
  }
  // Four hex digits, a colon, four more and the terminator fill the ten bytes exactly, as in
  // "0403:6001".
  char id[10];
  std::snprintf(id, sizeof id, "%04x:%04x", info.vendorIdentifier(), info.productIdentifier());
  return id;
}
#endif

}  // namespace

PortListing ListPorts() {
  PortListing listing;
  std::vector<ListedPort>& ports = listing.ports;
#ifdef _WIN32
  RegistryPortSource source;
  PortLists lists;
  std::vector<std::string> names;
  EnumerateSerialPorts(source, lists, names);
  for (std::size_t index = 0; index < names.size(); ++index) {
    ports.push_back({names[index], index < lists.deviceNames.size() ? lists.deviceNames[index] : "", ""});
  }
#else
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    ports.push_back({info.systemLocation().toStdString(), info.description().toStdString(), UsbId(info)});
  }
  const VirtualPortList simulators = ListVirtualPorts();
  for (const VirtualPort& port : simulators.ports) {
    ports.push_back({port.portPath, SimulatedPortLabel(port.deviceName), "", true});
  }
  if (simulators.refused) {
    listing.note = UnsafeRegistryText(*simulators.refused);
  }
#endif
  return listing;
}

}  // namespace kr4

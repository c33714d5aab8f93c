/*
 * Gathers the serial ports into one list. On Windows the names and descriptions come from the
 * registry source; elsewhere Qt's ports come first and the running simulators' virtual ports
 * follow.
 */
#include "cli/port_listing.h"

#include <cstdio>

#ifdef _WIN32
#include "link/port_list.h"
#include "platform/serial/registry_port_source.h"
#else
#include <QSerialPortInfo>

#include "link/virtual_ports.h"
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

std::vector<ListedPort> ListPorts() {
  std::vector<ListedPort> ports;
#ifdef _WIN32
  RegistryPortSource source;
  PortLists lists;
  std::vector<std::string> names;
  EnumerateSerialPorts(source, lists, names);
  // The names decide the length; a port beyond the end of the device names gets an empty
  // description.
  for (std::size_t index = 0; index < names.size(); ++index) {
    ports.push_back({names[index], index < lists.deviceNames.size() ? lists.deviceNames[index] : "", ""});
  }
#else
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    ports.push_back({info.systemLocation().toStdString(), info.description().toStdString(), UsbId(info)});
  }
  for (const VirtualPort& port : ListVirtualPorts()) {
    ports.push_back({port.portPath, "symulator KR-4 (" + port.deviceName + ")", ""});
  }
#endif
  return ports;
}

}  // namespace kr4

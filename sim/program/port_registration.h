#pragma once

#include <string>

#include "link/virtual_ports.h"

namespace kr4::sim {

// The simulator's entry in the virtual port registry, there for as long as this object lives.
class PortRegistration {
 public:
  PortRegistration(std::string deviceName, const std::string& portPath) : deviceName_(std::move(deviceName)) {
    RegisterVirtualPort(deviceName_, portPath);
  }
  ~PortRegistration() { UnregisterVirtualPort(deviceName_); }
  PortRegistration(const PortRegistration&) = delete;
  PortRegistration& operator=(const PortRegistration&) = delete;

 private:
  std::string deviceName_;
};

}  // namespace kr4::sim

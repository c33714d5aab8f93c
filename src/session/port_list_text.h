#pragma once

#include <string>

#include "link/virtual_ports.h"

namespace kr4 {

// Texts of the port lists, the same in the window's and in `kr4ctl ports` (UTF-8).

// What a simulator's port is called beside its path: "symulator KR-4 (kr4-sim-1234)".
std::string SimulatedPortLabel(const std::string& deviceName);

// Why the simulators' ports are not listed: their folder could be another user's trap.
std::string UnsafeRegistryText(const UnsafeRegistryFolder& folder);

}  // namespace kr4

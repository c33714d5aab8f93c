#pragma once

#include <string>

#include "link/port_error.h"

namespace kr4 {

// "Port COM niedostępny" and, on a second line, why, where the system tells it (UTF-8).
std::string PortOpenFailureText(const PortOpenError& error);

// What the operator is told once when the open port stops working (UTF-8).
std::string PortLostText(PortFault fault, const std::string& portName);

}  // namespace kr4

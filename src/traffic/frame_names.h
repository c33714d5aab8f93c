#pragma once

#include <cstdint>
#include <string>

namespace kr4 {

// Which way a frame crossed the line.
enum class TrafficDirection {
  kSent,      // a request, from the PC to the controller
  kReceived,  // a reply, from the controller to the PC
};

// The frame's type in Polish words, as the traffic log shows it: "Logowanie",
// "Odczyt: PIN karty SIM", "Zdarzenie historii"; "Nieznany" for a code nobody uses.
std::string FrameTypeName(TrafficDirection direction, std::uint8_t code);

}  // namespace kr4

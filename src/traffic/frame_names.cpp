#include "traffic/frame_names.h"

#include <array>
#include <string_view>

#include "config/parameter_table.h"
#include "protocol/protocol.h"
#include "protocol/reply_types.h"

namespace kr4 {

namespace {

struct FrameName {
  std::uint8_t code;
  std::string_view request;  // empty: no request has this code
  std::string_view reply;    // empty: no reply has this type
};

// A reply answers with the code of its request, except for the log's entries and its end.
constexpr std::array kFrameNames{
    FrameName{request::kLogin, "Logowanie", "Logowanie"},
    FrameName{request::kLogout, "Wylogowanie", "Wylogowanie"},
    FrameName{request::kNewPassword, "Zmiana hasła", "Zmiana hasła"},
    FrameName{reply::kHistoryEnd, "", "Koniec historii"},
    FrameName{reply::kHistoryEntry, "", "Zdarzenie historii"},
    FrameName{request::kHistoryStart, "Pobieranie historii", "Nagłówek historii"},
    FrameName{request::kSetClock, "Ustawienie zegara", "Ustawienie zegara"},
    FrameName{request::kHistoryStop, "Zatrzymanie historii", "Historia zatrzymana"},
    FrameName{request::kHistoryErase, "Kasowanie historii", "Kasowanie historii"},
    FrameName{request::kStatus, "Stan", "Stan"},
    FrameName{request::kZeroCounters, "Zerowanie liczników", "Zerowanie liczników"},
    FrameName{request::kRestart, "Restart", "Restart"},
    FrameName{request::kFirmwareBlock, "Blok oprogramowania", "Blok oprogramowania"},
    FrameName{request::kFirmwareEnd, "Koniec aktualizacji", "Koniec aktualizacji"},
};

constexpr std::string_view kUnknown = "Nieznany";

}  // namespace

std::string FrameTypeName(TrafficDirection direction, std::uint8_t code) {
  for (const FrameName& name : kFrameNames) {
    if (name.code == code) {
      const std::string_view text = direction == TrafficDirection::kSent ? name.request : name.reply;
      return std::string(text.empty() ? kUnknown : text);
    }
  }
  // A parameter's read answers with the read code, its write with the write code.
  for (const Parameter& parameter : ParameterTable()) {
    if (parameter.readCode == code) {
      return "Odczyt: " + std::string(parameter.label);
    }
    if (parameter.writeCode == code) {
      return "Zapis: " + std::string(parameter.label);
    }
  }
  return std::string(kUnknown);
}

}  // namespace kr4

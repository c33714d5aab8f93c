#include "core/parameter_store.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "link/frames.h"
#include "protocol/protocol.h"
#include "settings.h"

namespace kr4::sim {

namespace {

// Texts are Windows-1250 on the line; the Polish letters are written as their bytes in
// octal, which unlike a hex escape cannot run on into the letters behind: \363 is "ó",
// \263 is "ł".
std::map<std::uint8_t, Bytes> FactoryValues() {
  return {
      {4, AsciiBytes(settings::kDefaultSimPin)},
      {6, AsciiBytes("+48501200777")},
      {8, {}},
      {10, {}},
      {12, {}},
      {14, {}},
      {16, AsciiBytes("Brak zasilania 230V")},
      {18, AsciiBytes("Alarm! Wysoka temperatura")},
      {20, AsciiBytes("Powr\363t zasilania 230V")},
      {22, AsciiBytes("Alarm! Niska temperatura")},
      {24, AsciiBytes("Temperatura w normie")},
      {26, AsciiBytes("STAN")},
      {28, {10}},        // 10 SMS a day, filter off
      {30, {132, 138}},  // alarms below +4 and above +10 degrees
      {32, {0}},         // no correction
      {34, {60}},        // temperature recorded every 60 minutes
      {36, AsciiBytes("Bateria roz\263adowana")},
      {38, AsciiBytes("Bateria na\263adowana")},
      {40, {0}},  // no call on a temperature alarm
      {42, {5}},  // 5 calls a day
  };
}

void RequireReadCode(std::uint8_t code) {
  if (!ParameterStore::IsReadCode(code)) {
    throw std::out_of_range("no configuration parameter is read with code " + std::to_string(code));
  }
}

}  // namespace

ParameterStore::ParameterStore() : values_(FactoryValues()) {}

bool ParameterStore::IsReadCode(std::uint8_t code) { return parameter_code::IsRead(code); }

bool ParameterStore::IsWriteCode(std::uint8_t code) {
  return code % 2 == 1 && IsReadCode(static_cast<std::uint8_t>(code - 1));
}

bool ParameterStore::IsTextParameter(std::uint8_t readCode) {
  return IsReadCode(readCode) && (readCode <= 26 || readCode == 36 || readCode == 38);
}

const Bytes& ParameterStore::Value(std::uint8_t readCode) const {
  RequireReadCode(readCode);
  return values_.at(readCode);
}

void ParameterStore::SetValue(std::uint8_t readCode, const Bytes& value) {
  RequireReadCode(readCode);
  const std::size_t room = IsTextParameter(readCode) ? kMaxReplyPayload - 1 : kMaxReplyPayload;
  values_[readCode] =
      Bytes(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(std::min(room, value.size())));
}

Bytes ParameterStore::ReadReplyPayload(std::uint8_t readCode) const {
  Bytes payload = Value(readCode);
  if (IsTextParameter(readCode)) {
    payload.push_back(0);
  }
  return payload;
}

}  // namespace kr4::sim

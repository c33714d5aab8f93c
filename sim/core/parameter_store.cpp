#include "core/parameter_store.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "link/frames.h"
#include "settings.h"

namespace kr4::sim {

namespace {

constexpr bool kText = true;
constexpr bool kBytes = false;

// Texts are Windows-1250 on the line; the Polish letters are written as their bytes in
// octal, which unlike a hex escape cannot run on into the letters behind: \363 is "ó",
// \263 is "ł".
std::map<std::uint8_t, ParameterStore::Stored> FactoryParameters() {
  return {
      {4, {kText, AsciiBytes(settings::kDefaultSimPin)}},
      {6, {kText, AsciiBytes("+48501200777")}},
      {8, {kText, {}}},
      {10, {kText, {}}},
      {12, {kText, {}}},
      {14, {kText, {}}},
      {16, {kText, AsciiBytes("Brak zasilania 230V")}},
      {18, {kText, AsciiBytes("Alarm! Wysoka temperatura")}},
      {20, {kText, AsciiBytes("Powr\363t zasilania 230V")}},
      {22, {kText, AsciiBytes("Alarm! Niska temperatura")}},
      {24, {kText, AsciiBytes("Temperatura w normie")}},
      {26, {kText, AsciiBytes("STAN")}},
      {28, {kBytes, {10}}},        // 10 SMS a day, filter off
      {30, {kBytes, {132, 138}}},  // alarms below +4 and above +10 degrees
      {32, {kBytes, {0}}},         // no correction
      {34, {kBytes, {60}}},        // temperature recorded every 60 minutes
      {36, {kText, AsciiBytes("Bateria roz\263adowana")}},
      {38, {kText, AsciiBytes("Bateria na\263adowana")}},
      {40, {kBytes, {0}}},  // no call on a temperature alarm
      {42, {kBytes, {5}}},  // 5 calls a day
  };
}

}  // namespace

std::size_t ParameterCount() { return FactoryParameters().size(); }

ParameterStore::ParameterStore() : parameters_(FactoryParameters()) {}

bool ParameterStore::IsReadCode(std::uint8_t code) const { return parameters_.contains(code); }

bool ParameterStore::IsWriteCode(std::uint8_t code) const {
  return code % 2 == 1 && IsReadCode(static_cast<std::uint8_t>(code - 1));
}

bool ParameterStore::IsTextParameter(std::uint8_t readCode) const {
  return IsReadCode(readCode) && At(readCode).text;
}

const ParameterStore::Stored& ParameterStore::At(std::uint8_t readCode) const {
  const auto found = parameters_.find(readCode);
  if (found == parameters_.end()) {
    throw std::out_of_range("no configuration parameter is read with code " + std::to_string(readCode));
  }
  return found->second;
}

const Bytes& ParameterStore::Value(std::uint8_t readCode) const { return At(readCode).value; }

void ParameterStore::SetValue(std::uint8_t readCode, const Bytes& value) {
  const std::size_t room = At(readCode).text ? kMaxReplyPayload - 1 : kMaxReplyPayload;
  parameters_.at(readCode).value =
      Bytes(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(std::min(room, value.size())));
}

Bytes ParameterStore::ReadReplyPayload(std::uint8_t readCode) const {
  Bytes payload = Value(readCode);
  if (At(readCode).text) {
    payload.push_back(0);
  }
  return payload;
}

}  // namespace kr4::sim

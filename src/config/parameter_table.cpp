#include "config/parameter_table.h"

namespace kr4 {

std::span<const Parameter, kParameterCount> ParameterTable() { return kParameters; }

const Parameter* ParameterNamed(std::string_view name) {
  const auto found = std::ranges::find(kParameters, name, &Parameter::name);
  return found == kParameters.end() ? nullptr : &*found;
}

const Parameter* ParameterForReadCode(std::uint8_t readCode) {
  const auto found = std::ranges::find(kParameters, readCode, &Parameter::readCode);
  return found == kParameters.end() ? nullptr : &*found;
}

int ReadPercent(std::uint8_t readCode) { return readCode * 100 / kLastReadCode; }

}  // namespace kr4

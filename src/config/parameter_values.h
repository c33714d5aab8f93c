#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "config/parameter_table.h"

namespace kr4 {

// The parameters, each as the payload a write of its value sends, in table order;
// nothing where a value is not known. Two values are the same exactly when the controller
// would be sent the same bytes.
using ParameterValues = std::array<std::optional<Bytes>, kParameterCount>;

inline std::size_t IndexOf(const Parameter& parameter) { return static_cast<std::size_t>(parameter.row - 1); }

bool AllKnown(const ParameterValues& values);

// Whether the payload has the size of its row's kind: a text any, the thresholds two bytes,
// the rest one.
inline bool HasSizeOfItsRow(const Parameter& parameter, const Bytes& payload) {
  return parameter.kind->Fits(payload);
}

// The payload of the value a read reply carries, as its row's kind reads it.
inline std::optional<Bytes> PayloadOfReadReply(const Parameter& parameter, const Bytes& reply) {
  return parameter.kind->decodeReply(reply);
}

// What shows in place of a secret's value (the SIM PIN, the access code).
inline constexpr const char* kHiddenValueText = "(ukryty)";

// The value as the window shows it, in UTF-8: a text as it is ("(pusty)" when empty),
// "10, filtr: tak" for the SMS limit, "+4 / +10" for the thresholds, "-0,25" for the
// correction, "tak" or "nie" for the flag, "—" for a value not known; a secret that is not
// empty as kHiddenValueText, so that no list, box or report shows its digits.
std::string ParameterValueText(const Parameter& parameter, const std::optional<Bytes>& payload);

// One parameter whose two values differ, named and shown as the operator knows them.
struct ValueDifference {
  int row = 0;  // the parameter's row; 0 for an item that is no parameter
  std::string label;
  std::string before;
  std::string after;

  friend bool operator==(const ValueDifference&, const ValueDifference&) = default;
};

// Every parameter whose value differs, in table order. A value not known differs from every
// known one, and two values not known do not differ.
std::vector<ValueDifference> CompareParameterValues(const ParameterValues& before,
                                                    const ParameterValues& after);

}  // namespace kr4

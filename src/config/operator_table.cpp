/*
 * Finds the operator whose SMS centre number equals a given one; kOtherOperatorIndex both ends the
 * search and stands for no match.
 */
#include "config/operator_table.h"

namespace kr4 {

int OperatorIndexForReply(const Bytes& payload) {
  // A reply must end in a zero byte, which is left out of the comparison.
  if (payload.empty() || payload.back() != 0) {
    return kOtherOperatorIndex;
  }
  const std::string_view number(reinterpret_cast<const char*>(payload.data()), payload.size() - 1);
  return OperatorIndexForNumber(number);
}

int OperatorIndexForNumber(std::string_view number) {
  for (int index = 0; index < kOtherOperatorIndex; ++index) {
    if (kMobileOperators[static_cast<std::size_t>(index)].smsCentre == number) {
      return index;
    }
  }
  return kOtherOperatorIndex;
}

}  // namespace kr4

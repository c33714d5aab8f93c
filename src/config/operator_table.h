#pragma once

#include <array>
#include <string_view>

#include "common/bytes.h"

namespace kr4 {

// An entry of Combo_operator and the SMS centre number it puts into Edit_operator.
struct MobileOperator {
  std::string_view name;
  std::string_view smsCentre;  // empty for "inny": the operator types the number
};

inline constexpr std::array<MobileOperator, 5> kMobileOperators{{
    {"ORANGE", "+48501200777"},
    {"T-MOBILE", "+48602951111"},
    {"PLUS", "+48601000310"},
    {"PLAY", "+48790998250"},
    {"inny", ""},
}};

inline constexpr int kOtherOperatorIndex = 4;

// The entry for a read reply of the SMS centre: 0 to 3 only when the whole payload is that
// number followed by exactly one zero byte, else "inny".
int OperatorIndexForReply(const Bytes& payload);

// The entry whose number equals the text exactly, else "inny" (used for a loaded file).
int OperatorIndexForNumber(std::string_view number);

}  // namespace kr4

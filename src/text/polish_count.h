#pragma once

#include <string>
#include <string_view>

namespace kr4 {

// A count with its noun in the Polish form the number takes: "1 parametr", "3 parametry",
// "5 parametrów", "22 parametry", "112 parametrów". `one`, `few` and `many` are the three forms.
std::string CountWithNoun(int count, std::string_view one, std::string_view few, std::string_view many);

}  // namespace kr4

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "config/parameter_table.h"

namespace kr4 {

// The parameter table's row of the control with this object name.
inline const Parameter& Row(std::string_view control) {
  const auto table = ParameterTable();
  const auto row = std::ranges::find(table, control, &Parameter::control);
  EXPECT_NE(row, table.end()) << control;
  return *row;
}

}  // namespace kr4

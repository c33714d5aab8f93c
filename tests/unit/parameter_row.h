#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "config/parameter_table.h"

namespace kr4 {

// The parameter table's row of this name.
inline const Parameter& Row(std::string_view name) {
  const Parameter* row = ParameterNamed(name);
  EXPECT_NE(row, nullptr) << name;
  return row != nullptr ? *row : ParameterTable().front();
}

}  // namespace kr4

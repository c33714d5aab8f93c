/*
 * Checks that a setting given as a name and a text ends up in the right bytes of the right
 * parameter. Several names share one parameter, so the tests start from a full set of values and
 * see that the other part survives. ApplySetting changes the values in place and returns nothing
 * on success, or a message on refusal. The last test goes the other way, from the parameters to
 * their names.
 */
#include "cli/parameter_names.h"

#include <gtest/gtest.h>

#include "config/parameter_table.h"
#include "config/parameter_values.h"

namespace kr4 {
namespace {

// Start values of every parameter, as a read could have given them.
ParameterValues StartValues() {
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    switch (parameter.kind) {
      case ParameterKind::kText:
        values[IndexOf(parameter)] = Bytes{};
        break;
      case ParameterKind::kTempThresholds:
        // A threshold is stored with 128 added, so these are 4 and 10 degrees; setting the lower
        // one to -5 gives 123.
        values[IndexOf(parameter)] = Bytes{132, 138};
        break;
      default:
        values[IndexOf(parameter)] = Bytes{0x85};  // an SMS limit of 5, filtered
        break;
    }
  }
  return values;
}

// Rows count from 1 and the values from 0: row 3 is element 2.
const std::optional<Bytes>& ValueOfRow(const ParameterValues& values, int row) {
  return values[static_cast<std::size_t>(row - 1)];
}

TEST(ParameterNames, EachNameSetsItsPartOfItsParameter) {
  struct Case {
    const char* name;
    const char* text;
    int row;
    Bytes payload;
  };
  // The SMS limit shares its byte with the filter in the top bit: 12 with the filter on is 0x80 +
  // 0x0C = 0x8C. The correction counts quarters of a degree with the sign in the top bit: 1.5 is
  // 6, and -31,50 is 126 quarters, 0x7E, with 0x80 added, 0xFE. Comma and point both work as the
  // decimal sign.
  const Case cases[] = {
      {"tel1", "+48600700800", 3, AsciiBytes("+48600700800")},
      {"sms-temp-high", "Gorąco", 8, {'G', 'o', 'r', 0xB9, 'c', 'o'}},  // Windows-1250
      {"limit-sms", "12", 13, {0x8C}},                                     // the filter stays on
      {"sms-filter", "nie", 13, {0x05}},                                   // the limit stays 5
      {"temp-min", "-5", 14, {123, 138}},
      {"temp-max", "+30", 14, {132, 158}},
      {"temp-correction", "-0,25", 15, {0x81}},
      {"temp-correction", "1.5", 15, {6}},
      {"temp-correction", "-31,50", 15, {0xFE}},
      {"log-interval", "255", 16, {255}},
      {"call-on-temp-alarm", "tak", 19, {1}},
      {"limit-calls", "0", 20, {0}},
  };
  for (const Case& c : cases) {
    ParameterValues values = StartValues();
    const ParameterValues before = values;
    EXPECT_EQ(ApplySetting(values, c.name, c.text), std::nullopt) << c.name;
    EXPECT_EQ(ValueOfRow(values, c.row), c.payload) << c.name << "=" << c.text;
    // Compares the other 19 rows with the copy taken before, so a setting that spills into a
    // neighbour is reported with its row.
    for (int row = 1; row <= 20; ++row) {
      if (row != c.row) {
        EXPECT_EQ(ValueOfRow(values, row), ValueOfRow(before, row)) << c.name << " changed row " << row;
      }
    }
  }
}

TEST(ParameterNames, AValueItsFieldCouldNotHoldIsRefusedByTheFieldsName) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  // Several values fail on the storage itself: 128 degrees with 128 added no longer fits a byte,
  // 0,3 is no whole number of quarters, 32 degrees makes 128 quarters and would run into the sign
  // bit, and the emoji has no Windows-1250 code.
  const Case cases[] = {
      {"limit-sms", "100", "Nieprawidłowa wartość: Limit SMS"},
      {"limit-sms", "-1", "Nieprawidłowa wartość: Limit SMS"},
      {"temp-min", "128", "Nieprawidłowa wartość: Min / Max"},
      {"temp-correction", "0,3", "Nieprawidłowa wartość: Korekta temperatury"},
      {"temp-correction", "32", "Nieprawidłowa wartość: Korekta temperatury"},
      {"log-interval", "256", "Nieprawidłowa wartość: Zapis temp. co [min]"},
      {"call-on-temp-alarm", "maybe", "Nieprawidłowa wartość: Dzwoń na alarm temepratury"},
      {"sms-temp-high", "emoji 😀", "Nieprawidłowa wartość: Wysoka"},
  };
  for (const Case& c : cases) {
    ParameterValues values = StartValues();
    EXPECT_EQ(ApplySetting(values, c.name, c.text), std::optional<std::string>(c.message)) << c.name << "=" << c.text;
  }
  ParameterValues values = StartValues();
  EXPECT_NE(ApplySetting(values, "tel9", "1")->find("Nieznany parametr: tel9"), std::string::npos);
}

// A parameter added to the table without a setting name fails here under its label. One name is
// enough, and several may point to the same row.
TEST(ParameterNames, EveryParameterHasAName) {
  for (const Parameter& parameter : ParameterTable()) {
    bool named = false;
    for (const SettingName& name : SettingNames()) {
      named = named || name.row == parameter.row;
    }
    EXPECT_TRUE(named) << parameter.label;
  }
}

}  // namespace
}  // namespace kr4

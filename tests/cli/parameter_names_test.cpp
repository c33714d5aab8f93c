/*
 * Checks the names by which a command line sets single parts of the controller's parameters. A
 * name leads to a table row and to a part of that row's value, since one row can pack two settings
 * into its bytes. The tests follow a setting from its text to the stored payload, then the
 * refusals and their messages, the help texts, and last the match between names and table.
 * ApplySetting changes a set of values, while RefusalOfSetting judges the text without one.
 */
#include "cli/parameter_names.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>
#include <utility>

#include "config/parameter_table.h"
#include "config/parameter_values.h"

namespace kr4 {
namespace {

// Start values of every parameter, as a read could have given them.
ParameterValues StartValues() {
  // Each row gets a value, so a part can be set into bytes already there and its neighbour checked
  // for survival.
  ParameterValues values;
  for (const Parameter& parameter : ParameterTable()) {
    // Kinds are compared by address: a kind is one shared object, not a value to compare by
    // content.
    if (parameter.kind == &kind::kText) {
      values[IndexOf(parameter)] = Bytes{};
    } else if (parameter.kind == &kind::kTempThresholds) {
      // Thresholds are stored as degrees plus 128, so these are 4 and 10 °C.
      values[IndexOf(parameter)] = Bytes{132, 138};
    } else {
      // The top bit is the filter and the low seven the limit: 0x80 + 5. Rows of the remaining
      // kinds get the same byte as a filler.
      values[IndexOf(parameter)] = Bytes{0x85};  // an SMS limit of 5, filtered
    }
  }
  return values;
}

// Rows count from 1 and the values from 0, so row 3 is element 2. The result refers into `values`,
// which has to outlive it.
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
  // Limit 12 is 0x0C, and with the filter bit kept 0x8C; clearing the filter in 0x85 leaves 0x05.
  // A minimum of -5 gives 123 beside the old 138. The correction counts quarter degrees with the
  // sign in the top bit: 1.5 is 6, -0,25 is 0x81, and -31,50 is 126 quarters, 0x7E, stored as
  // 0xFE. Comma and point are both taken as the decimal sign.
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
    // The payload check catches a wrong part within the row; this one catches a setting that
    // spills into another row.
    for (int row = 1; row <= 20; ++row) {
      if (row != c.row) {
        EXPECT_EQ(ValueOfRow(values, row), ValueOfRow(before, row)) << c.name << " changed row " << row;
      }
    }
  }
}

// The value is checked where it is given, by the limits typing has, and the message shows it.
TEST(ParameterNames, AValueItsFieldCouldNotHoldIsRefusedNamingTheFieldAndTheValue) {
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // The bounds follow from the bytes: 128 degrees plus 128 would be 256, one more than a byte
  // holds, and 0,3 is no whole number of quarters. A text of 40 characters is quoted in full,
  // while 80 or 200 are cut to the first 20, an ellipsis and the last 19, which makes 40 again. A
  // PIN is replaced by a word, whatever its length.
  const Case cases[] = {
      {"limit-sms", "100", "Nieprawidłowa wartość: Limit SMS „100” – od 0 do 99"},
      {"limit-sms", "-1", "Nieprawidłowa wartość: Limit SMS „-1” – od 0 do 99"},
      {"sms-filter", "może", "Nieprawidłowa wartość: Limit SMS „może” – tak lub nie"},
      {"temp-min", "128", "Nieprawidłowa wartość: Min / Max „128” – od -128 do +127"},
      {"temp-correction", "0,3",
       "Nieprawidłowa wartość: Korekta temperatury „0,3” – od -31,50 do +31,75 co 0,25"},
      {"temp-correction", "32",
       "Nieprawidłowa wartość: Korekta temperatury „32” – od -31,50 do +31,75 co 0,25"},
      {"log-interval", "256", "Nieprawidłowa wartość: Zapis temp. co [min] „256” – od 0 do 255"},
      {"limit-calls", "1000", "Nieprawidłowa wartość: Limit połączeń „1000” – od 0 do 255"},
      {"call-on-temp-alarm", "maybe",
       "Nieprawidłowa wartość: Dzwoń na alarm temepratury „maybe” – tak lub nie"},
      {"sms-temp-high", "emoji 😀", "Nieprawidłowa wartość: Wysoka „emoji 😀” – niedozwolony znak"},
      {"tel1", std::string(40, '1'),
       "Nieprawidłowa wartość: Telefon nr. 1 „" + std::string(40, '1') + "” – 40 znaków, najwyżej 13"},
      {"sms-centre", "+4850120077712345678",
       "Nieprawidłowa wartość: Centrum SMS „+4850120077712345678” – 20 znaków, najwyżej 13"},
      {"status-query", "ABCDEFGHIJ",
       "Nieprawidłowa wartość: Zapytanie o stan „ABCDEFGHIJ” – 10 znaków, najwyżej 4"},
      {"sms-supply-lost", std::string(80, 'b'),
       "Nieprawidłowa wartość: Brak „" + std::string(20, 'b') + "…" + std::string(19, 'b') +
           "” – 80 znaków, najwyżej 30"},
      {"sms-battery-low", std::string(200, 'a'),
       "Nieprawidłowa wartość: Rozład. „" + std::string(20, 'a') + "…" + std::string(19, 'a') +
           "” – 200 znaków, najwyżej 30"},
      {"pin", "123456789", "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
      {"pin", "1", "Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"},
  };
  for (const Case& c : cases) {
    ParameterValues values = StartValues();
    const ParameterValues before = values;
    EXPECT_EQ(ApplySetting(values, c.name, c.text), std::optional<std::string>(c.message)) << c.name << "=" << c.text;
    // A refusal has to leave the whole set as it was, so a caller can go on with the values it
    // had.
    EXPECT_EQ(values, before) << c.name << "=" << c.text << " set a value it refused";
    // The same verdict has to come without any values, so a setting can be judged before the
    // controller has been read.
    EXPECT_EQ(RefusalOfSetting(c.name, c.text), std::optional<std::string>(c.message))
        << c.name << "=" << c.text;
  }
  ParameterValues values = StartValues();
  // A name the table does not know is refused with a message too, not passed over.
  EXPECT_NE(ApplySetting(values, "tel9", "1")->find("Nieznany parametr: tel9"), std::string::npos);
  // At the limits, each part alone.
  for (const auto& [name, text] : {std::pair{"tel1", "+486001002003"},
                                   {"status-query", "ST!N"},
                                   {"limit-sms", "99"},
                                   {"temp-max", "-128"},
                                   {"sms-filter", "tak"},
                                   {"pin", "0000"}}) {
    // The number has 13 characters and the query word 4, the most their fields take. A maximum of
    // -128 passes because a part is judged alone, without comparing it to the minimum.
    EXPECT_EQ(RefusalOfSetting(name, text), std::nullopt) << name << "=" << text;
  }
}

// `kr4ctl write --help` states each field's limits as the parameter table has them.
TEST(ParameterNames, TheHelpDescribesEachFieldWithItsLimits) {
  // The ranges repeat those of the refusals above, such as 0-99 and 0-255, so help and check have
  // to agree.
  const std::pair<const char*, const char*> cases[] = {
      {"pin", "PIN karty SIM (4 cyfry)"},
      {"tel1", "telefon nr 1 (do 13 znaków: cyfry i +)"},
      {"status-query", "słowo zapytania o stan (do 4 znaków, bez spacji)"},
      {"sms-battery-low", "SMS: akumulator rozładowany (do 30 znaków)"},
      {"limit-sms", "dzienny limit SMS, 0-99"},
      {"limit-calls", "dzienny limit połączeń, 0-255"},
      {"temp-min", "próg niskiej temperatury, °C, -128..+127"},
  };
  for (const auto& [name, description] : cases) {
    // The lookup's result is used unchecked, so every name in the cases has to exist.
    EXPECT_EQ(SettingDescription(*FindSettingName(name)), description);
  }
}

// The names come from the table's rows: each part of a row's kind has one, in the kind's order.
TEST(ParameterNames, EveryPartOfEveryParameterHasAName) {
  for (const Parameter& parameter : ParameterTable()) {
    // Collected in the order of the names, so the comparison below also fails when two parts are
    // swapped.
    std::vector<std::size_t> parts;
    for (const SettingName& name : SettingNames()) {
      if (name.row == parameter.row) {
        parts.push_back(name.part);
      }
    }
    // A kind with two parts expects 0, 1; a missing name, a doubled one or one part too many makes
    // the lists differ.
    std::vector<std::size_t> expected(parameter.kind->partCount);
    std::iota(expected.begin(), expected.end(), std::size_t{0});
    EXPECT_EQ(parts, expected) << parameter.label;
  }
}

}  // namespace
}  // namespace kr4

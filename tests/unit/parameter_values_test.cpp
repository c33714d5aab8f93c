/*
 * Checks the set of parameter values that reading, writing, comparing and filing have in common. A
 * value is kept in the form of its write payload, and an unknown one is an empty optional. Replies
 * are brought into that form first, so a value read can be compared byte by byte with a value
 * written, shown as text, or turned into a file record and back. A last test covers the Polish
 * noun forms used with counts.
 */
#include "config/parameter_values.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/parameter_store.h"
#include "files/record_values.h"
#include "full_configuration_record.h"
#include "text/cp1250.h"
#include "text/polish_count.h"

namespace kr4 {
namespace {

// value() throws if a character is not in the code page, so a mistyped test text cannot pass
// unnoticed.
Bytes Text(const char* utf8) { return Utf8ToCp1250(utf8).value(); }

// Rows count from 1 and the table from 0. The index is not checked, and row 0 would wrap round to
// a huge one.
const Parameter& Row(int row) { return ParameterTable()[static_cast<std::size_t>(row - 1)]; }

TEST(ParameterValues, ReadRepliesGiveTheirWritePayloadNeverReadingPastTheEnd) {
  struct Case {
    int row;
    Bytes reply;
    std::optional<Bytes> payload;
  };
  const Case cases[] = {
      {3, {'6', '0', '0', 0, 'x', 'y'}, Bytes{'6', '0', '0'}},  // what follows the terminator is no text
      {3, {'6', '0', '0'}, Bytes{'6', '0', '0'}},               // a text without its terminator
      {3, {0}, Bytes{}},
      {3, {}, Bytes{}},
      {13, {0x85, 0x01}, Bytes{0x85}},
      {13, {}, std::nullopt},
      {14, {120, 140, 9}, Bytes{120, 140}},
      {14, {120}, std::nullopt},
      {15, {0x82}, Bytes{0x82}},
      {16, {}, std::nullopt},
      {19, {2}, Bytes{1}},  // any non-zero byte ticks the box
      {19, {0}, Bytes{0}},
      {19, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    // The result is cut to the form a write would have: row 14 keeps two of its three bytes, and a
    // flag reply of 2 becomes 1. Too few bytes give no value, except for texts, where an empty
    // reply is an empty text.
    EXPECT_EQ(PayloadOfReadReply(Row(c.row), c.reply), c.payload);
  }
}

// What a write stores, the read of it gives back as the same payload: the comparison after a
// write sees no difference where the controller holds what it was sent.
TEST(ParameterValues, AStoredWriteReadsBackAsTheSamePayload) {
  // One store serves all rounds, so each value overwrites the one before. The empty text follows a
  // long one and must not read back any of it.
  sim::ParameterStore store;
  const std::vector<Bytes> written = {Text("Brak zasilania – żółć"),
                                      Bytes{},
                                      Bytes{0x8C},
                                      Bytes{120, 141},
                                      Bytes{130},
                                      Bytes{59},
                                      Bytes{1},
                                      Bytes{0}};
  for (const Parameter& parameter : ParameterTable()) {
    for (const Bytes& payload : written) {
      // A text ends at a zero byte, so none holds one; the other rows have their sizes.
      const bool fits = parameter.kind == &kind::kText
                            ? std::find(payload.begin(), payload.end(), 0) == payload.end()
                            : payload.size() == (parameter.kind == &kind::kTempThresholds ? 2U : 1U);
      // A flag above 1 would read back as 1 and so differ from what was written. payload[0] is
      // safe to read because a flag that fits has exactly one byte.
      if (!fits || (parameter.kind == &kind::kFlag && payload[0] > 1)) continue;
      store.SetValue(parameter.readCode, payload);
      EXPECT_EQ(PayloadOfReadReply(parameter, store.ReadReplyPayload(parameter.readCode)), payload)
          << parameter.label;
    }
  }
}

TEST(ParameterValues, ValuesAreShownAsTheWindowShowsThem) {
  struct Case {
    int row;
    std::optional<Bytes> payload;
    std::string text;
  };
  const Case cases[] = {
      {7, Text("Brak zasilania – żółć"), "Brak zasilania – żółć"},
      {3, Bytes{}, "(pusty)"},
      {3, std::nullopt, "—"},
      {13, Bytes{0x8C}, "12, filtr: tak"},
      {13, Bytes{0x05}, "5, filtr: nie"},
      {14, Bytes{120, 140}, "-8 / +12"},
      {15, Bytes{0x82}, "-0,50"},
      {16, Bytes{59}, "59"},
      {20, Bytes{200}, "200"},
      {19, Bytes{1}, "tak"},
      {19, Bytes{0}, "nie"},
      {14, Bytes{120}, "78"},  // a payload of a size the row never has shows its bytes
      {1, Text("2468"), "(ukryty)"},  // the SIM PIN's digits never show
      {1, Bytes{}, "(pusty)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    // Thresholds are shown less 128, so 120 and 140 become -8 and +12. The correction has its sign
    // in the top bit and counts quarters below it: 0x82 is minus 2 * 0.25. Unknown and empty
    // values look different, and an empty PIN is shown as empty, not as hidden.
    EXPECT_EQ(ParameterValueText(Row(c.row), c.payload), c.text);
  }
}

TEST(ParameterValues, OnlyDifferingRowsAreListedInTableOrder) {
  ParameterValues before;
  ParameterValues after;
  // Two unknown values count as equal, while an unknown against a known one is a difference, as
  // row 14 shows below.
  EXPECT_TRUE(CompareParameterValues(before, after).empty()) << "nothing known on either side";
  EXPECT_FALSE(AllKnown(before));
  for (const Parameter& parameter : ParameterTable()) {
    before[IndexOf(parameter)] = Bytes{1};
    after[IndexOf(parameter)] = Bytes{1};
  }
  EXPECT_TRUE(AllKnown(before));
  EXPECT_TRUE(CompareParameterValues(before, after).empty());

  // Indexes run one below the row numbers, so 19 is row 20. The changes are made out of order to
  // show that the result follows the table.
  after[19] = Bytes{7};
  before[2] = Text("600100201");
  after[2] = Text("600100200");
  before[13] = std::nullopt;
  after[13] = Bytes{120, 140};
  const std::vector<ValueDifference> expected = {
      {3, "Telefon nr. 1", "600100201", "600100200"},
      {14, "Min / Max", "—", "-8 / +12"},
      {20, "Limit połączeń", "1", "7"},
  };
  EXPECT_EQ(CompareParameterValues(before, after), expected);
}

TEST(RecordValues, AFileRecordBecomesTheParametersAndBackWhole) {
  const ConfigurationRecord record = FullConfigurationRecord();

  const ParameterValues values = ValuesOfRecord(record);
  // Each item in the row of the control it belongs to.
  const std::vector<std::pair<int, Bytes>> rows = {
      {1, Text("1234")},
      {2, Text("+48601000310")},
      {3, Text("+48600100200")},
      {6, Text("+4860010020")},
      {7, Text("Brak zasilania 230V")},
      {8, Text("Wysoka temperatura – żółć")},
      {9, Text("Powrót zasilania")},
      {10, Text("Niska temperatura ŹŻĆ")},
      {11, Text("Temperatura w normie ąęśń")},
      {12, Text("STAN")},
      {13, {0x8C}},
      {14, {120, 140}},
      {15, {130}},
      {16, {60}},
      {17, Text("Bateria rozładowana")},
      {18, Text("Bateria naładowana ŁÓ")},
      {19, {1}},
      {20, {255}},
  };
  for (const auto& [row, payload] : rows) {
    EXPECT_EQ(values[static_cast<std::size_t>(row - 1)], payload) << "row " << row;
  }
  // The access code is passed separately because it is no row of the table. Comparing the whole
  // record also covers rows 4 and 5, which the list above leaves out.
  EXPECT_EQ(RecordOfValues(values, Text("5816")), record);

  // One unknown value, here row 5, or one of the wrong size, below, must give no record at all
  // rather than a partial one.
  ParameterValues missing = values;
  missing[4] = std::nullopt;
  EXPECT_FALSE(RecordOfValues(missing, Text("5816")).has_value());
  ParameterValues misshapen = values;
  misshapen[13] = Bytes{120};
  EXPECT_FALSE(RecordOfValues(misshapen, Text("5816")).has_value());
}

TEST(PolishCount, TheNounTakesTheFormOfTheNumber) {
  const std::pair<int, const char*> cases[] = {
      {0, "0 parametrów"},   {1, "1 parametr"},     {2, "2 parametry"},      {4, "4 parametry"},
      {5, "5 parametrów"},   {12, "12 parametrów"}, {14, "14 parametrów"},   {20, "20 parametrów"},
      {21, "21 parametrów"}, {22, "22 parametry"},  {112, "112 parametrów"}, {124, "124 parametry"},
  };
  for (const auto& [count, text] : cases) {
    // 1 takes the singular; numbers ending in 2 to 4 take the second form unless they end in 12 to
    // 14, and the rest take the third. So 22 and 124 differ from 12, 112 and 21.
    EXPECT_EQ(CountWithNoun(count, "parametr", "parametry", "parametrów"), text);
  }
}

}  // namespace
}  // namespace kr4

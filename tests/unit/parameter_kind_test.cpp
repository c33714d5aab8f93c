#include "config/parameter_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "config/field_checks.h"
#include "config/parameter_table.h"
#include "parameter_row.h"

namespace kr4 {
namespace {

// What the window shows of a value, kr4ctl's `--set` takes back as the same payload, for every
// kind whose value is one text; and a reply one byte short of the kind's size gives nothing.
TEST(ParameterKindTest, TheShownTextParsesBackAndAShortReplyGivesNothing) {
  const struct {
    const char* parameter;
    Bytes payload;
    std::string shown;
  } cases[] = {
      {"telephone1", {'+', '4', '8'}, "+48"},
      {"statusQueryWord", {'S', 'T', 'A', 'N'}, "STAN"},
      {"tempCorrectionCode", {0x81}, "-0,25"},
      {"tempCorrectionCode", {0x7F}, "+31,75"},
      {"tempCorrectionCode", {0xFE}, "-31,50"},
      {"tempCorrectionCode", {0}, "+0,0"},
      {"logIntervalMinutes", {255}, "255"},
      {"callLimit", {0}, "0"},
      {"callOnTemperatureAlarm", {1}, "tak"},
      {"callOnTemperatureAlarm", {0}, "nie"},
  };
  for (const auto& c : cases) {
    const Parameter& parameter = Row(c.parameter);
    const ParameterKind& kind = *parameter.kind;
    EXPECT_EQ(kind.show(parameter, c.payload), c.shown) << c.parameter;
    EXPECT_EQ(kind.Parse(parameter, c.shown), c.payload) << c.parameter << " " << c.shown;
    EXPECT_EQ(kind.check(parameter, c.payload), std::nullopt) << c.parameter << " " << c.shown;
  }
  for (const Parameter& parameter : ParameterTable()) {
    const std::size_t size = parameter.kind->payloadSize;
    if (size > 0) {
      EXPECT_EQ(parameter.kind->decodeReply(Bytes(size - 1, 0x7F)), std::nullopt) << parameter.name;
      EXPECT_TRUE(parameter.kind->Fits(*parameter.kind->decodeReply(Bytes(size + 1, 0x01)))) << parameter.name;
    }
  }
}

// The two kinds of two parts set one part and keep the other.
TEST(ParameterKindTest, APartIsSetAndTheOtherKept) {
  const struct {
    const char* parameter;
    std::size_t part;
    Bytes current;
    const char* text;
    std::optional<Bytes> payload;
  } cases[] = {
      {"smsLimit", 0, {0x85}, "12", Bytes{0x8C}},
      {"smsLimit", 1, {0x85}, "nie", Bytes{0x05}},
      {"smsLimit", 0, {0x85}, "100", std::nullopt},
      {"tempCodes", 0, {132, 138}, "-5", Bytes{123, 138}},
      {"tempCodes", 1, {132, 138}, "+127", Bytes{132, 255}},
      {"tempCodes", 1, {132, 138}, "128", std::nullopt},
      {"tempCodes", 0, {132}, "4", std::nullopt},  // no current value of both thresholds
  };
  for (const auto& c : cases) {
    const Parameter& parameter = Row(c.parameter);
    EXPECT_EQ(parameter.kind->parts[c.part].set(parameter, c.current, c.text), c.payload)
        << c.parameter << " part " << c.part << " " << c.text;
  }
}

}  // namespace
}  // namespace kr4

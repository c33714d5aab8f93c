/*
 * Checks the parameter table and the conversions between values and frame payloads. The table
 * tests pin row order, codes, progress figures, waits, kinds and typing rules, which other code
 * looks up by row, name or read code. The encoding tests then go both ways: a value becomes a
 * write payload, and a reply becomes a value or nothing when it is too short. The operator tests
 * cover the match of an SMS centre number, typed or received, against the table of operators.
 */
#include "config/parameter_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "config/access_code.h"
#include "config/number_field.h"
#include "config/operator_table.h"
#include "config/parameter_table.h"
#include "link/frames.h"
#include "parameter_row.h"

namespace kr4 {
namespace {

TEST(ParameterTableTest, RowsInOrderWithPairedCodes) {
  int expectedRow = 1;
  for (const Parameter& parameter : ParameterTable()) {
    EXPECT_EQ(parameter.row, expectedRow);
    // Row 1 reads with code 4 and writes with 5; row 20 reads with 42 and writes with 43.
    EXPECT_EQ(parameter.readCode, 2 + 2 * expectedRow);
    EXPECT_EQ(parameter.writeCode, parameter.readCode + 1);
    // The addresses are compared, so the lookup must return the table's own row and not a copy.
    EXPECT_EQ(ParameterForReadCode(parameter.readCode), &parameter);
    ++expectedRow;
  }
  // The misses: 2 lies before the first read code, 5 is the write code of row 1, and 44 would
  // belong to a row 21.
  EXPECT_EQ(ParameterForReadCode(2), nullptr);
  EXPECT_EQ(ParameterForReadCode(5), nullptr);
  EXPECT_EQ(ParameterForReadCode(44), nullptr);
}

TEST(ParameterTableTest, PerCentAfterEachWriteAndEachRead) {
  // The write figures rise in uneven steps stored with each row, and the last two rows both show
  // 100.
  const int writePercents[] = {4,  8,  12, 16, 20, 22, 26, 30, 46,  50,
                               54, 70, 94, 95, 96, 97, 98, 99, 100, 100};
  // The read figures follow from the code: readCode * 100 / 42, rounded down. Code 4 gives 9, code
  // 24 gives 57 and the last code, 42, gives 100.
  const int readPercents[] = {9, 14, 19, 23, 28, 33, 38, 42, 47, 52, 57, 61, 66, 71, 76, 80, 85, 90, 95, 100};
  // A row more or less is a change of these figures, never a read past their end.
  ASSERT_EQ(std::size(writePercents), ParameterTable().size());
  ASSERT_EQ(std::size(readPercents), ParameterTable().size());
  for (const Parameter& parameter : ParameterTable()) {
    const auto index = static_cast<std::size_t>(parameter.row - 1);
    EXPECT_EQ(parameter.writePercent, writePercents[index]) << "row " << parameter.row;
    EXPECT_EQ(ReadPercent(parameter.readCode), readPercents[index]) << "row " << parameter.row;
  }
}

TEST(ParameterTableTest, AlarmTextsAndTheCallFlagWaitLong) {
  const std::set<std::string_view> expected = {
      "supplyLostText",        "temperatureHighText",   "supplyBackText",     "temperatureLowText",
      "temperatureNormalText", "batteryDischargedText", "batteryChargedText", "callOnTemperatureAlarm",
  };
  std::set<std::string_view> longWaits;
  for (const Parameter& parameter : ParameterTable()) {
    // Rows are sorted by their wait, and one that is neither 6 s nor 1 s fails at once. Comparing
    // whole sets catches a missing long wait as well as an extra one.
    if (parameter.writeWait == std::chrono::seconds(6))
      longWaits.insert(parameter.name);
    else
      EXPECT_EQ(parameter.writeWait, std::chrono::seconds(1)) << parameter.name;
  }
  EXPECT_EQ(longWaits, expected);
}

TEST(ParameterTableTest, NonTextRows) {
  const struct {
    int row;
    std::string_view name;
    const ParameterKind* kind;
  } cases[] = {
      {13, "smsLimit", &kind::kSmsLimit},
      {14, "tempCodes", &kind::kTempThresholds},
      {15, "tempCorrectionCode", &kind::kTempCorrection},
      {16, "logIntervalMinutes", &kind::kNumberByte},
      {19, "callOnTemperatureAlarm", &kind::kFlag},
      {20, "callLimit", &kind::kNumberByte},
  };
  for (const auto& c : cases) {
    const Parameter& parameter = ParameterTable()[static_cast<std::size_t>(c.row - 1)];
    EXPECT_EQ(parameter.name, c.name);
    // A kind is identified by the address of its one shared object, so pointers are compared and
    // not contents.
    EXPECT_EQ(parameter.kind, c.kind) << c.name;
  }
  std::size_t texts = 0;
  for (const Parameter& parameter : ParameterTable()) {
    texts += parameter.kind == &kind::kText ? 1 : 0;
  }
  // With 20 rows and 6 listed above, 14 must be texts; a new row of another kind fails here until
  // it is added to the cases.
  EXPECT_EQ(texts, ParameterTable().size() - std::size(cases));
}

TEST(ParameterTableTest, WhatTheOperatorMayTypeIntoEachField) {
  const struct {
    const char* parameter;
    std::optional<KeyFilter> filter;
    int maxLength;
  } cases[] = {
      {"simPin", KeyFilter::kDigits, 4},
      {"smsCentre", KeyFilter::kPhoneNumber, 13},
      {"telephone1", KeyFilter::kPhoneNumber, 13},
      {"telephone4", KeyFilter::kPhoneNumber, 13},
      {"supplyLostText", KeyFilter::kAny, 30},
      {"temperatureNormalText", KeyFilter::kAny, 30},
      {"batteryDischargedText", KeyFilter::kAny, 30},
      {"batteryChargedText", KeyFilter::kAny, 30},
      {"statusQueryWord", KeyFilter::kNonBlank, 4},
      {"smsLimit", KeyFilter::kDigits, 2},
      {"callLimit", KeyFilter::kDigits, 3},
      {"logIntervalMinutes", std::nullopt, 0},
      {"tempCodes", std::nullopt, 0},
      {"callOnTemperatureAlarm", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    // A row without typing has no free text field, which the cases give as no filter and length 0.
    // Presence is compared first, so that neither optional is read while empty.
    const std::optional<TypedText>& typing = Row(c.parameter).typing;
    EXPECT_EQ(typing.has_value(), c.filter.has_value()) << c.parameter;
    if (typing && c.filter) {
      EXPECT_EQ(typing->filter, *c.filter) << c.parameter;
      EXPECT_EQ(typing->maxLength, c.maxLength) << c.parameter;
    }
  }
  EXPECT_EQ(kAccessCodeTyping.filter, KeyFilter::kDigits);
  EXPECT_EQ(kAccessCodeTyping.maxLength, 4);
}

// What a new row must hold. What the operator types goes out whole in one write frame, and its
// reply fits a reply frame with its terminator; every text is typed, so the key filter and the
// length of its field check what a file, the command line or the controller puts there too;
// and a text's exit rule leaves it either as it is or whole (the PIN's four digits). A runtime
// check: the sanitizers' build cannot compare the kinds' addresses at compile time.
TEST(ParameterTableTest, EveryRowIsNamedOnceAndWhatIsTypedFitsOneFrame) {
  for (const Parameter& parameter : ParameterTable()) {
    EXPECT_NE(parameter.kind, nullptr) << parameter.row;
    EXPECT_FALSE(parameter.name.empty()) << parameter.row;
    EXPECT_FALSE(parameter.label.empty()) << parameter.name;
    // The name is the key of lookups by name, so a duplicate would hide one of the two rows.
    EXPECT_EQ(std::ranges::count(ParameterTable(), parameter.name, &Parameter::name), 1) << parameter.name;
    const bool text = parameter.kind == &kind::kText;
    // Rows that are not typed have no length to check, but a text row may not be among them.
    if (!parameter.typing) {
      EXPECT_FALSE(text) << parameter.name << ": a text that is not typed";
      continue;
    }
    const auto maxLength = static_cast<std::size_t>(parameter.typing->maxLength);
    EXPECT_GT(maxLength, 0u) << parameter.name;
    EXPECT_LE(maxLength, kMaxRequestPayload) << parameter.name;
    EXPECT_LT(maxLength, kMaxReplyPayload) << parameter.name;
    if (text) {
      EXPECT_TRUE(parameter.exitRule.minimumLength == 0 || parameter.exitRule.minimumLength == maxLength)
          << parameter.name;
    }
  }
}

// The PIN alone is masked in the traffic log.
TEST(ParameterTableTest, OnlyThePinIsSecret) {
  for (const Parameter& parameter : ParameterTable()) {
    // Equality checks both directions: the PIN must be marked secret, and no other row may be.
    EXPECT_EQ(parameter.secret, parameter.name == "simPin") << parameter.name;
  }
}

TEST(NumberFieldTest, DecimalDigitsWithinTheRangeOnly) {
  const struct {
    const char* text;
    int max;
    std::optional<int> value;
  } cases[] = {
      {"0", 99, 0},
      {"99", 99, 99},
      {"07", 99, 7},
      {"100", 99, std::nullopt},
      {"255", 255, 255},
      {"256", 255, std::nullopt},
      {"300", 255, std::nullopt},
      {"", 255, std::nullopt},
      {"-1", 255, std::nullopt},
      {"+5", 255, std::nullopt},
      {" 5", 255, std::nullopt},
      {"5 ", 255, std::nullopt},
      {"1a", 255, std::nullopt},
      {"99999999999999999999", 255, std::nullopt},
  };
  for (const auto& c : cases) {
    // The upper bound is inclusive and leading zeros are accepted, so "07" is 7. Signs, blanks and
    // letters refuse the whole text, and twenty nines give no value instead of an overflowed one.
    EXPECT_EQ(ParseNumberField(c.text, 0, c.max), c.value) << '"' << c.text << '"';
  }
  // The lower bound counts too: 0 is a number but lies below 1.
  EXPECT_EQ(ParseNumberField("0", 1, 255), std::nullopt);
}

TEST(ParameterEncodingTest, WritePayloads) {
  // The top bit carries the filter flag and the low seven bits the limit: 7 with the filter is
  // 0x80 + 0x07 = 0x87, and 99 without it is plain 0x63.
  EXPECT_EQ(EncodeSmsLimitPayload({7, true}), Bytes{0x87});
  EXPECT_EQ(EncodeSmsLimitPayload({12, true}), Bytes{0x8C});
  EXPECT_EQ(EncodeSmsLimitPayload({0, true}), Bytes{0x80});
  EXPECT_EQ(EncodeSmsLimitPayload({99, false}), Bytes{0x63});
  EXPECT_EQ(EncodeTempThresholdsPayload(120, 140), (Bytes{120, 140}));
  EXPECT_EQ(EncodeBytePayload(255), Bytes{255});
  EXPECT_EQ(EncodeFlagPayload(true), Bytes{1});
  EXPECT_EQ(EncodeFlagPayload(false), Bytes{0});
}

TEST(ParameterEncodingTest, TextPayloadIsWindows1250WithoutTerminator) {
  EXPECT_EQ(EncodeTextPayload("Brak 230V"), AsciiBytes("Brak 230V"));
  // One character becomes one byte: ó is 0xF3 and, further down, € is 0x80. UTF-8 would take two
  // and three bytes for them.
  EXPECT_EQ(EncodeTextPayload("Powrót zasilania"),
            (Bytes{'P', 'o', 'w', 'r', 0xF3, 't', ' ', 'z', 'a', 's', 'i', 'l', 'a', 'n', 'i', 'a'}));
  EXPECT_EQ(EncodeTextPayload(""), Bytes{});
  EXPECT_EQ(EncodeTextPayload("Ok €"), (Bytes{'O', 'k', ' ', 0x80}));
  // A character that the code page lacks refuses the whole text instead of being replaced or
  // dropped. An empty text is different: it is a valid payload of no bytes.
  EXPECT_EQ(EncodeTextPayload("zima ❄"), std::nullopt);
}

TEST(ParameterEncodingTest, TextReplyEndsAtTheFirstZeroByte) {
  // The bytes after the first zero are leftovers and must not show. Without a zero, the text runs
  // to the end of the reply.
  EXPECT_EQ(DecodeTextReply(Bytes{'B', 'r', 'a', 'k', 0, 'x', 'y', 0}), "Brak");
  EXPECT_EQ(DecodeTextReply(Bytes{'N', 'a', 0xB3, 'a', 'd'}), "Naład");
  EXPECT_EQ(DecodeTextReply(Bytes{0, 'x'}), "");
  EXPECT_EQ(DecodeTextReply(Bytes{}), "");
}

TEST(ParameterEncodingTest, SmsLimitReply) {
  const struct {
    std::uint8_t byte;
    SmsLimit value;
  } cases[] = {{0x85, {5, true}}, {0x05, {5, false}}, {0x80, {0, true}}, {0xFF, {127, true}}};
  for (const auto& c : cases) {
    // The second byte, 0x33, must be ignored. 0xFF decodes to 127 with the filter set, so a reply
    // can hold more than the two digits the field accepts.
    EXPECT_EQ(DecodeSmsLimitReply(Bytes{c.byte, 0x33}), c.value) << int{c.byte};
  }
  EXPECT_EQ(DecodeSmsLimitReply(Bytes{}), std::nullopt);
}

TEST(ParameterEncodingTest, OneAndTwoByteRepliesNeverReadPastTheirEnd) {
  const std::optional<TempThresholdCodes> thresholds = DecodeTempThresholdsReply(Bytes{120, 140});
  ASSERT_TRUE(thresholds);
  EXPECT_EQ(thresholds->minCode, 120);
  EXPECT_EQ(thresholds->maxCode, 140);
  // One threshold alone is no value: a short reply gives nothing rather than a made-up second
  // code.
  EXPECT_FALSE(DecodeTempThresholdsReply(Bytes{120}));
  EXPECT_FALSE(DecodeTempThresholdsReply(Bytes{}));

  EXPECT_EQ(DecodeByteReply(Bytes{200}), 200);
  EXPECT_EQ(DecodeByteReply(Bytes{}), std::nullopt);

  // Any non-zero byte counts as set, while the encoder writes only 1 or 0.
  EXPECT_EQ(DecodeFlagReply(Bytes{2}), true);
  EXPECT_EQ(DecodeFlagReply(Bytes{1}), true);
  EXPECT_EQ(DecodeFlagReply(Bytes{0}), false);
  EXPECT_EQ(DecodeFlagReply(Bytes{}), std::nullopt);
}

TEST(OperatorTableTest, ReplySelectsAnOperatorOnlyWithExactlyOneZeroByte) {
  Bytes number = AsciiBytes("+48602951111");
  // Unlike a text reply, which may lack its terminator, this one must end in a single zero byte:
  // none or two of them select the "other" entry even though the digits match.
  EXPECT_EQ(OperatorIndexForReply(number), kOtherOperatorIndex);
  number.push_back(0);
  EXPECT_EQ(OperatorIndexForReply(number), 1);
  number.push_back(0);
  EXPECT_EQ(OperatorIndexForReply(number), kOtherOperatorIndex);

  for (std::size_t index = 0; index < 4; ++index) {
    Bytes reply = AsciiBytes(std::string(kMobileOperators[index].smsCentre));
    reply.push_back(0);
    EXPECT_EQ(OperatorIndexForReply(reply), static_cast<int>(index));
  }
  // A lone zero byte is an empty number and stays with the "other" entry.
  EXPECT_EQ(OperatorIndexForReply(Bytes{0}), kOtherOperatorIndex);
  EXPECT_EQ(OperatorIndexForReply(Bytes{}), kOtherOperatorIndex);
}

TEST(OperatorTableTest, NumberMatchesExactly) {
  EXPECT_EQ(OperatorIndexForNumber("+48501200777"), 0);
  EXPECT_EQ(OperatorIndexForNumber("+48790998250"), 3);
  // A missing last digit or a missing plus sign is enough to lose the match; nothing is normalised
  // first.
  EXPECT_EQ(OperatorIndexForNumber("+4879099825"), kOtherOperatorIndex);
  EXPECT_EQ(OperatorIndexForNumber("48790998250"), kOtherOperatorIndex);
  EXPECT_EQ(OperatorIndexForNumber(""), kOtherOperatorIndex);
  // The "other" index is a real entry of the table, so a result can be used as an index without a
  // special case.
  EXPECT_EQ(kMobileOperators[kOtherOperatorIndex].name, "inny");
  EXPECT_TRUE(kMobileOperators[kOtherOperatorIndex].smsCentre.empty());
}

}  // namespace
}  // namespace kr4

/*
 * Checks how an eight-byte history record becomes a decoded entry and then a coloured line of the
 * view. DecodeHistoryEntry gives nullopt for a short record or a code without an event, and
 * HistoryViewLine formats what was decoded. Most tests go through ViewLine, which joins the two
 * steps, while the last one looks at the decoded fields themselves.
 */
#include "history/history_record.h"

#include <gtest/gtest.h>

#include <optional>

namespace kr4 {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kBlue{0, 0, 255};

// 2024/03/05 07:08:09 with the reading 300 (+23,2) and the given second byte.
Bytes Entry(std::uint8_t eventAndMonth, std::uint8_t readingLow = 0x2C, std::uint8_t readingHigh = 0x01) {
  // The defaults 0x2C and 0x01 are the low and high byte of 300.
  return {24, eventAndMonth, 5, 7, 8, 9, readingLow, readingHigh};
}

const std::string kStamp = "2024/03/05 07:08:09";

// The view's line of an entry, as the download makes it.
std::optional<HistoryLine> ViewLine(const Bytes& payload) {
  const std::optional<HistoryEntry> entry = DecodeHistoryEntry(payload);
  return entry ? std::optional(HistoryViewLine(*entry)) : std::nullopt;
}

// The blanks are part of the expected text: the cyclic reading is indented further than the other
// events, and events without a temperature end in one blank.
TEST(HistoryViewLine, EveryEventCodeWithARowGivesItsLabelColourAndTemperature) {
  struct Case {
    Bytes entry;
    std::string text;
    Rgb colour;
  };
  const Case cases[] = {
      {Entry(0x53), kStamp + "  Start urządzenia ", kBlack},
      {Entry(0x43), kStamp + "       Zapis cykliczny temperatury   +23,2", kBlack},
      {Entry(0xB3), kStamp + "  Alarm!, Wysoka temperatura  +23,2", kRed},
      {Entry(0xD3, 0xCC, 0x00), kStamp + "  Alarm!, Niska temperatura  -0,2", kBlue},
      {Entry(0x63), kStamp + "  Zestawienie łącza GSM ", kBlack},
      {Entry(0x73), kStamp + "  Brak 230V ", kRed},
      {Entry(0x83), kStamp + "  Powrót 230V ", kGreen},
      {Entry(0x93), kStamp + "  Bateria rozładowana ", kRed},
      {Entry(0xA3), kStamp + "  Bateria naładowana ", kGreen},
      {Entry(0xC3), kStamp + "  Powrót do normy temperatury  +23,2", kGreen},
      // The label's own trailing blank is the only one before a whole part of 127.
      {Entry(0xC3, 0xD7, 0x02), kStamp + "  Powrót do normy temperatury 127,4", kGreen},
  };
  for (const Case& c : cases) {
    const std::optional<HistoryLine> line = ViewLine(c.entry);
    ASSERT_TRUE(line.has_value()) << c.text;
    EXPECT_EQ(line->text, c.text);
    EXPECT_EQ(line->colour, c.colour) << c.text;
  }
}

// These records have their full length, so the length check passes and the event code alone makes
// decoding fail.
TEST(HistoryViewLine, EventCodesWithoutARowGiveNoLine) {
  for (const std::uint8_t eventCode : {0, 1, 2, 3, 14, 15}) {
    const Bytes entry = Entry(static_cast<std::uint8_t>(eventCode << 4 | 3));
    EXPECT_TRUE(IsHistoryRecordComplete(entry));
    EXPECT_FALSE(ViewLine(entry).has_value()) << int{eventCode};
  }
}

// The year is 2000 plus its byte, so 255 gives 2255, and the month is the low half of the second
// byte, so 0x5F gives 15. Impossible values must still give a line, as the record carries nothing
// better to show.
TEST(HistoryViewLine, TimestampFieldsAreWrittenAsTheyComeWithoutADateCheck) {
  struct Case {
    Bytes entry;
    std::string stamp;
  };
  const Case cases[] = {
      {{0, 0x50, 0, 0, 0, 0, 0, 0}, "2000/00/00 00:00:00"},
      {{255, 0x5C, 31, 23, 59, 59, 0, 0}, "2255/12/31 23:59:59"},
      {{24, 0x5F, 99, 100, 10, 123, 0, 0}, "2024/15/99 100:10:123"},
      {{1, 0x59, 10, 9, 255, 0, 0, 0}, "2001/09/10 09:255:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ViewLine(c.entry)->text, c.stamp + "  Start urządzenia ");
  }
}

// Lengths from zero up to one byte short are refused. A longer payload is accepted and its extra
// bytes change nothing.
TEST(HistoryViewLine, OnlyAWholeEntryIsDecoded) {
  const Bytes whole = Entry(0x53);
  for (std::size_t size = 0; size < kHistoryRecordSize; ++size) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(IsHistoryRecordComplete(cut)) << size;
    EXPECT_FALSE(ViewLine(cut).has_value()) << size;
  }
  Bytes longer = Entry(0x43);
  longer.push_back(0xEE);
  EXPECT_TRUE(IsHistoryRecordComplete(longer));
  EXPECT_EQ(ViewLine(longer)->text, kStamp + "       Zapis cykliczny temperatury   +23,2");
}

// The expected values follow reading * 2500 / 1024, cut to whole tenths, less 500. For 300 that is
// 732 - 500 = 232, or +23,2; for 180 it is 439 - 500 = -61, or -6,1. Cutting after the subtraction
// would give -6,0 instead. Zero takes a plus, a whole part of 127 has neither sign nor leading
// blank, and all 16 bits of the reading count.
TEST(HistoryViewLine, ReadingsGiveSignedTenthsExceptAWholePartOf127) {
  const std::pair<std::uint16_t, std::string> cases[] = {
      {0, " -50,0"},    {180, " -6,1"},   {204, " -0,2"},    {205, " +0,0"},       {300, " +23,2"},
      {724, " +126,7"}, {725, "127,0"},   {726, "127,2"},    {727, "127,4"},       {728, "127,7"},
      {729, "127,9"},   {730, " +128,2"}, {1023, " +199,7"}, {65535, " +15949,7"},
  };
  for (const auto& [reading, text] : cases) {
    const Bytes entry =
        Entry(0x43, static_cast<std::uint8_t>(reading & 0xFF), static_cast<std::uint8_t>(reading >> 8));
    EXPECT_EQ(ViewLine(entry)->text, kStamp + "       Zapis cykliczny temperatury  " + text) << reading;
  }
}

TEST(HistoryEndLine, IsBlack) { EXPECT_EQ(HistoryEndLine(), (HistoryLine{"Koniec historii", kBlack})); }

// The mark follows the event code, not the temperature: code 13 is marked as low temperature even
// at +23.2. An event that carries no temperature gives nullopt although its record has reading
// bytes.
TEST(DecodeHistoryEntry, GivesTheFieldsTheViewLineIsMadeOf) {
  struct Case {
    std::uint8_t eventAndMonth;
    std::uint8_t code;
    std::string name;
    std::optional<std::int32_t> tenths;
    HistoryMark mark;
  };
  const Case cases[] = {
      {0x43, 4, "Zapis cykliczny temperatury", 232, HistoryMark::kNone},
      {0x53, 5, "Start urządzenia", std::nullopt, HistoryMark::kNone},
      {0x63, 6, "Zestawienie łącza GSM", std::nullopt, HistoryMark::kNone},
      {0x73, 7, "Brak 230V", std::nullopt, HistoryMark::kAlarm},
      {0x83, 8, "Powrót 230V", std::nullopt, HistoryMark::kReturn},
      {0x93, 9, "Bateria rozładowana", std::nullopt, HistoryMark::kAlarm},
      {0xA3, 10, "Bateria naładowana", std::nullopt, HistoryMark::kReturn},
      {0xB3, 11, "Alarm!, Wysoka temperatura", 232, HistoryMark::kAlarm},
      {0xC3, 12, "Powrót do normy temperatury", 232, HistoryMark::kReturn},
      {0xD3, 13, "Alarm!, Niska temperatura", 232, HistoryMark::kLowTemperature},
  };
  for (const Case& c : cases) {
    const Bytes payload = Entry(c.eventAndMonth);
    const std::optional<HistoryEntry> entry = DecodeHistoryEntry(payload);
    ASSERT_TRUE(entry.has_value()) << c.name;
    EXPECT_EQ(entry->time, (HistoryTime{2024, 3, 5, 7, 8, 9})) << c.name;
    EXPECT_EQ(entry->eventCode, c.code) << c.name;
    EXPECT_EQ(entry->eventName, c.name);
    EXPECT_EQ(entry->temperatureTenths, c.tenths) << c.name;
    EXPECT_EQ(entry->mark, c.mark) << c.name;
  }
  EXPECT_FALSE(DecodeHistoryEntry(Entry(0x33)).has_value());
  EXPECT_FALSE(DecodeHistoryEntry(Bytes{24, 0x43, 5}).has_value());
  // The value is kept in tenths as a signed integer, so -0.2 keeps its minus although its whole
  // part is zero.
  EXPECT_EQ(DecodeHistoryEntry(Entry(0xD3, 0xCC, 0x00))->temperatureTenths, -2);
}

}  // namespace
}  // namespace kr4

/*
 * Checks the bytes of the CSV export of decoded history entries. Raw eight-byte records are
 * decoded first, and HistoryCsvFileBytes then writes a byte order mark, a header row and one row
 * per entry, each row ended by CR LF. The style picks the field separator and the decimal sign
 * together, and CsvField decides on quotes by that separator.
 */
#include "history/history_csv_file.h"

#include <gtest/gtest.h>

#include <string>

namespace kr4 {
namespace {

// 2024/03/05 07:08:09 with the given second byte and reading.
HistoryEntry Decoded(std::uint8_t eventAndMonth, std::uint16_t reading = 300) {
  // The second byte holds the event code in its high half and the month in its low half: 0x43 is
  // code 4 in March. The reading goes low byte first. value() throws for a code that has no event,
  // so callers pass known codes.
  return DecodeHistoryEntry({24, eventAndMonth, 5, 7, 8, 9, static_cast<std::uint8_t>(reading & 0xFF),
                             static_cast<std::uint8_t>(reading >> 8)})
      .value();
}

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

const std::string kBom = "\xEF\xBB\xBF";
const std::string kHeader = "Czas,Kod zdarzenia,Zdarzenie,Temperatura [°C]\r\n";

TEST(HistoryCsvFile, OneRowPerEntryWithIsoTimeCodeNameAndDegreesOrNothing) {
  const std::vector<HistoryEntry> entries{
      Decoded(0x43),          // cyclic reading, +23.2
      Decoded(0xB3),          // a name with a comma: quoted
      Decoded(0xD3, 0x00CC),  // below zero
      Decoded(0x73),          // lost mains: no temperature
      Decoded(0x93),          // Polish letters, no temperature
      Decoded(0xC3, 0x02D7),  // a whole part of 127 is a number like any other
  };
  // An event without a temperature still ends in a separator, so each row keeps four fields.
  EXPECT_EQ(Text(HistoryCsvFileBytes(entries)),
            kBom + kHeader +
                "2024-03-05T07:08:09,4,Zapis cykliczny temperatury,23.2\r\n"
                "2024-03-05T07:08:09,11,\"Alarm!, Wysoka temperatura\",23.2\r\n"
                "2024-03-05T07:08:09,13,\"Alarm!, Niska temperatura\",-0.2\r\n"
                "2024-03-05T07:08:09,7,Brak 230V,\r\n"
                "2024-03-05T07:08:09,9,Bateria rozładowana,\r\n"
                "2024-03-05T07:08:09,12,Powrót do normy temperatury,127.4\r\n");
}

// A spreadsheet set to Polish splits at semicolons and reads a decimal comma; a comma in a name
// then needs no quotes.
TEST(HistoryCsvFile, ThePolishSpreadsheetStyleHasSemicolonsAndDecimalCommas) {
  const std::vector<HistoryEntry> entries{Decoded(0x43), Decoded(0xB3), Decoded(0xD3, 0x00CC), Decoded(0x73)};
  EXPECT_EQ(Text(HistoryCsvFileBytes(entries, CsvStyle::kPolishSpreadsheet)),
            kBom + "Czas;Kod zdarzenia;Zdarzenie;Temperatura [°C]\r\n"
                   "2024-03-05T07:08:09;4;Zapis cykliczny temperatury;23,2\r\n"
                   "2024-03-05T07:08:09;11;Alarm!, Wysoka temperatura;23,2\r\n"
                   "2024-03-05T07:08:09;13;Alarm!, Niska temperatura;-0,2\r\n"
                   "2024-03-05T07:08:09;7;Brak 230V;\r\n");
  EXPECT_EQ(CsvField("a;b", ';'), "\"a;b\"");
}

TEST(HistoryCsvFile, NoEntriesGiveTheHeaderAlone) {
  EXPECT_EQ(Text(HistoryCsvFileBytes({})), kBom + kHeader);
}

// The times are replaced after decoding. Fields are padded to two digits but neither cut nor
// checked, so hour 100 and second 123 come out with three digits.
TEST(HistoryCsvFile, TimeFieldsArePaddedAndWrittenAsTheyCome) {
  HistoryEntry entry = Decoded(0x53);
  entry.time = {2001, 1, 2, 3, 4, 5};
  HistoryEntry unchecked = Decoded(0x53);
  unchecked.time = {2255, 15, 99, 100, 10, 123};
  EXPECT_EQ(Text(HistoryCsvFileBytes({entry, unchecked})),
            kBom + kHeader + "2001-01-02T03:04:05,5,Start urządzenia,\r\n" +
                "2255-15-99T100:10:123,5,Start urządzenia,\r\n");
}

// A separator, a quote, CR or LF brings quotes around the field, and inner quotes are doubled. A
// lone quote therefore becomes four: two around it and two for itself.
TEST(CsvField, QuotesOnlyWhatRfc4180Requires) {
  const std::pair<std::string, std::string> cases[] = {
      {"Brak 230V", "Brak 230V"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line\r\nbreak", "\"line\r\nbreak\""},
      {"only\nfeed", "\"only\nfeed\""},
      {"zażółć gęślą jaźń", "zażółć gęślą jaźń"},
  };
  for (const auto& [text, field] : cases) {
    EXPECT_EQ(CsvField(text), field) << text;
  }
}

}  // namespace
}  // namespace kr4

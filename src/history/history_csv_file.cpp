/*
 * Builds the CSV file in memory: byte order mark, header row, then one row per entry in the order
 * given. The style sets both the field separator and the decimal separator, and the two differ in
 * either style, so temperatures need no quoting. Event names go through CsvField, which quotes
 * them when needed.
 */
#include "history/history_csv_file.h"

#include <array>

#include "text/zero_padded.h"

namespace kr4 {

namespace {

constexpr std::array<std::string_view, 4> kColumns{"Czas", "Kod zdarzenia", "Zdarzenie", "Temperatura [°C]"};

std::string IsoTime(const HistoryTime& time) {
  return ZeroPadded(time.year, 4) + "-" + ZeroPadded(time.month, 2) + "-" + ZeroPadded(time.day, 2) + "T" +
         ZeroPadded(time.hour, 2) + ":" + ZeroPadded(time.minute, 2) + ":" + ZeroPadded(time.second, 2);
}

void Append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

}  // namespace

char CsvSeparator(CsvStyle style) { return style == CsvStyle::kPolishSpreadsheet ? ';' : ','; }

std::string CsvTenths(std::int32_t tenths, CsvStyle style) {
  const char decimalSeparator = style == CsvStyle::kPolishSpreadsheet ? ',' : '.';
  // The sign is written separately because integer division loses it: -2 gives 0 and 2, hence
  // "-0.2".
  const std::int32_t magnitude = tenths < 0 ? -tenths : tenths;
  return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + decimalSeparator + std::to_string(magnitude % 10);
}

std::string CsvField(std::string_view text, char separator) {
  // The closing '\0' ends the set, since find_first_of reads it as a C string.
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

Bytes HistoryCsvFileBytes(const std::vector<HistoryEntry>& entries, CsvStyle style) {
  const char separator = CsvSeparator(style);
  Bytes bytes(kCsvByteOrderMark.begin(), kCsvByteOrderMark.end());
  std::string header;
  for (const std::string_view column : kColumns) {
    header += (header.empty() ? "" : std::string(1, separator)) + std::string(column);
  }
  Append(bytes, header);
  Append(bytes, kCsvRowEnd);
  for (const HistoryEntry& entry : entries) {
    // "Alarm!, Wysoka temperatura" is quoted in the standard style but not between semicolons.
    // Without a reading the row ends in a separator, keeping its four fields.
    Append(bytes, IsoTime(entry.time) + separator + std::to_string(entry.eventCode) + separator +
                      CsvField(entry.eventName, separator) + separator +
                      (entry.temperatureTenths ? CsvTenths(*entry.temperatureTenths, style) : std::string()));
    Append(bytes, kCsvRowEnd);
  }
  return bytes;
}

}  // namespace kr4

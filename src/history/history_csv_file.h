#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "history/history_record.h"

namespace kr4 {

// The history as a CSV file (RFC 4180): UTF-8 after a byte order mark, so that spreadsheet
// programs read the Polish letters right; a header row, then one row per entry with CR LF
// after each. Columns: the time in ISO 8601 (2024-03-05T07:08:09), the EventCode, the event's
// name, and the temperature in °C with a point (23.2, -0.5), empty for events without one.
// The spreadsheet style is the same file as a spreadsheet program set to Polish reads it:
// semicolons between the fields and a decimal comma (23,2).
enum class CsvStyle { kStandard, kPolishSpreadsheet };
Bytes HistoryCsvFileBytes(const std::vector<HistoryEntry>& entries, CsvStyle style = CsvStyle::kStandard);

// What every CSV file of the configurator shares: the byte order mark it begins with, the end
// of each row, and tenths written with the style's decimal separator ("-0.2", "23,2").
inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kCsvRowEnd = "\r\n";
char CsvSeparator(CsvStyle style);
std::string CsvTenths(std::int32_t tenths, CsvStyle style);

// A field as RFC 4180 writes it: in quotes, with its quotes doubled, when it holds the
// separator, a quote or a line break; as it is otherwise.
std::string CsvField(std::string_view text, char separator = ',');

}  // namespace kr4

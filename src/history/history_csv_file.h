#pragma once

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
Bytes HistoryCsvFileBytes(const std::vector<HistoryEntry>& entries);

// A field as RFC 4180 writes it: in quotes, with its quotes doubled, when it holds a comma, a
// quote or a line break; as it is otherwise.
std::string CsvField(std::string_view text);

}  // namespace kr4

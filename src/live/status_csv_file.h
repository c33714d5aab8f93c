#pragma once

#include <deque>

#include "common/bytes.h"
#include "history/history_csv_file.h"
#include "live/status_record.h"

namespace kr4 {

// The session's status replies as a CSV file of the history's two styles and conventions
// (byte order mark, header row, CR LF, decimal point with ',' or decimal comma with ';'), one
// row per reply in order: the local time in ISO 8601, the time on the line in seconds, the
// voltages and the temperature as the window shows them rounded, the temperature state,
// events waiting, the modem stage's number and text, the signal ("brak odczytu" for 99), SMS
// and calls used.
Bytes StatusCsvFileBytes(const std::deque<StatusSample>& samples, CsvStyle style = CsvStyle::kStandard);

}  // namespace kr4

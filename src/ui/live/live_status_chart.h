#pragma once

#include <deque>
#include <optional>

#include "history/history_chart_data.h"
#include "live/status_record.h"

namespace kr4 {

// The chart of a session's status replies, for the history chart's painter: the supply and
// battery voltages, the temperature and the GSM signal over time, each quantity on an axis
// of its own units in a band of its own, with the limits the main window colours the
// voltages by and the temperature thresholds where they are known (read or set). A signal
// of 99 is no reading: the line breaks there. Time runs on the line's clock from the first
// reply's local time, so a clock set back meanwhile does not fold the lines over.
// Nothing when there is no reply.
std::optional<HistoryChart> BuildLiveStatusChart(const std::deque<StatusSample>& samples,
                                                 const std::optional<TemperatureThresholds>& thresholds);

}  // namespace kr4

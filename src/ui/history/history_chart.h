#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "history/history_record.h"

class QChart;

namespace kr4 {

// The temperature thresholds of the settings, in whole degrees.
struct TemperatureThresholds {
  int minimum = 0;
  int maximum = 0;
};

// The chart of a downloaded log: the temperature over time ("Temperatura"), the alarms and
// returns as markers in the view's colours ("Alarmy", "Powroty", "Niska temperatura"; an event
// without a reading sits on a row below every reading), and the thresholds as dashed lines
// ("Próg Min", "Próg Max"). Entries whose date or time is no real one are left out.
struct HistoryChart {
  std::unique_ptr<QChart> chart;  // none when no entry has a reading to draw
  QString whyNone;                // then says why, in Polish
};

HistoryChart BuildHistoryChart(const std::vector<HistoryEntry>& entries,
                               const TemperatureThresholds& thresholds);

}  // namespace kr4

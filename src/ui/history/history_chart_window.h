#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "history/history_chart_data.h"
#include "history/history_record.h"
#include "ui/history/history_chart_window_layout.h"

class QPrinter;

namespace kr4 {

class FileAccess;
class UiServices;
class HistoryChartView;

// The temperature chart of a downloaded log, in a window of its own that stays open beside
// the main window: zoom, reset, save as PNG and print. A log without readings says so
// instead of showing an empty chart. thresholds: none when the tool does not know them.
class HistoryChartWindow : public QDialog {
  Q_OBJECT

 public:
  HistoryChartWindow(QWidget& parent, const std::vector<HistoryEntry>& entries,
                     const std::optional<TemperatureThresholds>& thresholds, UiServices& services,
                     FileAccess& files);

  const HistoryChartWindowControls& controls() const { return c_; }
  // The chart's view; none when there is nothing to draw.
  HistoryChartView* View() const { return view_; }

 private:
  void SavePng();
  void Print();
  // The chart as shown, over the printer's page; false when the printer takes no job.
  bool PaintOnPrinter(QPrinter& printer) const;

  HistoryChartWindowControls c_;
  UiServices& services_;
  FileAccess& files_;
  HistoryChartView* view_ = nullptr;
};

}  // namespace kr4

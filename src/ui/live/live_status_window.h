#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "history/history_chart_data.h"
#include "live/status_record.h"
#include "ui/live/live_status_window_layout.h"

class QPrinter;

namespace kr4 {

class FileAccess;
class HistoryChartView;
class LiveStatusController;
class UiServices;

// "Stan na żywo": the session's status replies as a chart that follows the newest reply
// until the operator zooms in, and below it the session's changes, each at the time of the
// reply that first showed it. The replies save as CSV, the chart as PNG, and both print.
// One window for the run, beside the main one; a new login starts it over with the new
// session. thresholds: the temperature thresholds where read or set, asked at each reply.
class LiveStatusWindow : public QDialog {
  Q_OBJECT

 public:
  LiveStatusWindow(QWidget& parent, const LiveStatusController& live,
                   std::function<std::optional<TemperatureThresholds>()> thresholds, UiServices& services,
                   FileAccess& files);

  const LiveStatusWindowControls& controls() const { return c_; }
  HistoryChartView& View() const { return *view_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The whole record shown again: at a new session and when the window shows.
  void ShowRecord();
  void ShowReply(const std::vector<NamedChange>& changes);
  void ShowChart();
  void ShowDropped();
  // "Stan KR-4 ttyUSB0 2024-03-05 07.08.09": the port and the session's first reply.
  QString FileName() const;
  void SaveCsv();
  void SavePng();
  void Print();

  LiveStatusWindowControls c_;
  const LiveStatusController& live_;
  std::function<std::optional<TemperatureThresholds>()> thresholds_;
  UiServices& services_;
  FileAccess& files_;
  HistoryChartView* view_;
};

// A change as the list shows it: "07:08:09  Zanik zasilania".
QString ChangeLine(const NamedChange& change);

}  // namespace kr4

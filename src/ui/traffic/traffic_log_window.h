#pragma once

#include <QDialog>

#include "ui/traffic/traffic_log_window_layout.h"

namespace kr4 {

class DiagnosticReportWriter;
class FileAccess;
class TrafficRecorder;
class UiServices;

// "Info → Dziennik transmisji": every frame on the line as it comes, in a window that stays
// open beside the main window; the log saved as text, or the diagnostic report.
class TrafficLogWindow : public QDialog {
  Q_OBJECT

 public:
  TrafficLogWindow(QWidget& parent, TrafficRecorder& traffic, DiagnosticReportWriter& report,
                   UiServices& services, FileAccess& files);

  const TrafficLogWindowControls& controls() const { return c_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SaveLog();
  // The newest row stays in sight while the operator has not scrolled away from it.
  void FollowNewRows();

  TrafficLogWindowControls c_;
  TrafficRecorder& traffic_;
  UiServices& services_;
  FileAccess& files_;
  bool atEnd_ = true;
};

}  // namespace kr4

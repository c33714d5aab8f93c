#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/clock_time.h"
#include "history/history_chart_data.h"
#include "platform/services/error_recording_services.h"
#include "platform/services/exception_hook.h"
#include "platform/system/program_settings.h"
#include "ui/common/file_access.h"
#include "ui/configuration/configuration_controller.h"
#include "ui/firmware/firmware_controller.h"
#include "ui/history/history_download_controller.h"
#include "ui/history/history_files.h"
#include "ui/main_window/line_status.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/recent_files_menu.h"
#include "ui/session/device_commands_controller.h"
#include "ui/session/live_status_controller.h"
#include "ui/session/session_controller.h"
#include "ui/session/session_line.h"
#include "ui/traffic/diagnostic_report_writer.h"

namespace kr4 {

class FirmwareWindow;
class PortListSource;
class SerialPort;
class PortListWindow;
class GuideWindow;
class LiveStatusWindow;
class TrafficLogWindow;
class UiServices;

// The main window: its layout, the controllers that do the work, and the binding of each
// control to its controller's handler. It opens the other windows and asks before closing
// over a transfer. One instance lives for the whole run; everything runs on the UI thread.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // What the window needs of the world; tests pass a simulated port and scripted dialogs.
  struct Environment {
    SerialPort& port;
    PortListSource& portSource;
    UiServices& services;
    std::function<ClockTime()> localTime;
  };

  explicit MainWindow(Environment environment);
  ~MainWindow() override;

  const MainWindowControls& controls() const { return c_; }
  SessionLine& line() { return line_; }
  SessionController& session() { return session_; }
  DeviceCommandsController& deviceCommands() { return commands_; }
  ConfigurationController& configuration() { return configuration_; }
  const ConfigurationController& configuration() const { return configuration_; }
  HistoryDownloadController& history() { return historyDownload_; }
  FirmwareController& firmware() { return firmware_; }
  LiveStatusController& liveStatus() { return liveStatus_; }
  // The live status window once opened; none before.
  LiveStatusWindow* liveStatusWindow() const { return liveWindow_; }
  // The update window over this one, as "Aktualizacja" opens it.
  std::unique_ptr<FirmwareWindow> NewFirmwareWindow();
  FileAccess& files() { return files_; }
  PortListWindow& portListWindow() { return *portListWindow_; }
  ProgramSettings& settings() { return settings_; }

 protected:
  // Asks first when a history download or a configuration transfer would be cut short; the
  // window's place and the port are remembered once it closes.
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitializeWindow();
  // Runs the handler on the action's trigger or the button's click, guarded like every handler.
  void Bind(QObject* sender, std::function<void()> handler);
  // An operation that waits for the controller: a press during another exchange waits its turn.
  void BindWaited(QObject* sender, std::function<void()> handler);
  // A handler run like every other, for signals and events Bind does not cover.
  std::function<void()> Guarded(QObject* sender, std::function<void()> handler);
  void BindSession();
  void BindConfiguration();
  void BindHistory();
  void BindRecordsAndFiles();
  // The controls offer what the window's state allows.
  void ApplyControls();

  // The other windows.
  void OpenPortListWindow();
  void OpenNewPasswordWindow();
  void OpenFirmwareWindow();
  void OpenAboutWindow();
  void OpenHistoryChart();
  void OpenTrafficLog();
  // One live status window, shown again and raised at each press.
  void OpenLiveStatus();
  // The temperature thresholds where read from the controller or set; none otherwise.
  std::optional<TemperatureThresholds> KnownThresholds() const;
  // The daily SMS and call limits where read from the controller or set.
  DailyLimits KnownDailyLimits() const;
  // One guide window, shown again and raised at each press.
  void OpenGuide();
  // The place, the port and the files last used, as the previous run left them.
  void RestoreSettings();

  // What closing the window now would cut short, as a question; nothing when nothing runs.
  std::optional<QString> QuestionBeforeClosing() const;
  void CutRunningTransferShort();

  ProgramSettings settings_;
  // Every box the operator sees goes through it; the diagnostic report takes the errors.
  ErrorRecordingServices services_;
  MainWindowControls c_;
  ExceptionHook hook_;
  FileAccess files_;
  SessionLine line_;
  SessionController session_;
  LiveStatusController liveStatus_;
  DeviceCommandsController commands_;
  ConfigurationController configuration_;
  HistoryDownloadController historyDownload_;
  HistoryFiles historyFiles_;
  FirmwareController firmware_;
  std::unique_ptr<PortListWindow> portListWindow_;
  LineStatus lineStatus_;
  RecentFilesMenu recentFiles_;
  DiagnosticReportWriter report_;
  TrafficLogWindow* trafficLog_ = nullptr;  // made at the first opening, a child of this window
  GuideWindow* guide_ = nullptr;            // likewise
  LiveStatusWindow* liveWindow_ = nullptr;  // likewise
};

}  // namespace kr4

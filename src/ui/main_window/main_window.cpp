/*
 * Builds the main window's controllers, connects them to each other and to the controls, and then
 * starts the session and restores the last run's settings. Port losses and failures arrive as
 * callbacks from the line and the hook, and pass through the history download before they reach
 * the session. The openers below create the other windows, some anew for each press and some once
 * for the whole run. Closing goes through closeEvent, which asks its question first and stores the
 * settings only when the window really closes.
 */
#include "ui/main_window/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <string_view>

#include "config/parameter_table.h"
#include "config/temperature_codes.h"
#include "platform/serial/serial_port.h"
#include "platform/services/ui_services.h"
#include "platform/host/console_text.h"
#include "ui/firmware/firmware_window.h"
#include "ui/history/history_chart_window.h"
#include "ui/live/live_status_window.h"
#include "ui/main_window/about_window.h"
#include "ui/main_window/guide_window.h"
#include "ui/main_window/window_controls.h"
#include "ui/session/new_password_window.h"
#include "ui/session/port_list_window.h"
#include "ui/traffic/traffic_log_window.h"

namespace kr4 {

namespace {

// The row of the two temperature thresholds.
const Parameter& ThresholdsParameter() {
  // The kind is compared by address, and the result is used without a check for the end, so the
  // table must keep a row of this kind.
  return *std::find_if(ParameterTable().begin(), ParameterTable().end(), [](const Parameter& parameter) {
    return parameter.kind == &kind::kTempThresholds;
  });
}

}  // namespace

// Members are built in the order the header declares them, and most take references to earlier
// ones, so a member may not move above what it uses. liveStatus_ is built before configuration_,
// which KnownDailyLimits reads: its callback must not be called until this list is done.
MainWindow::MainWindow(Environment environment)
    : services_(environment.services,
                [] { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }),
      c_(BuildMainWindowLayout(*this)),
      hook_(services_, this),
      files_(services_, *this, settings_),
      line_(environment.port, services_, hook_),
      session_(SessionController::Environment{
          *this, SessionControls{*c_.ComCombo, *c_.Edit_haslo, *c_.Edit_status, *c_.Edit_logon}, line_,
          environment.portSource, services_, hook_}),
      liveStatus_(LiveStatusControls{*c_.Temp, *c_.Udc, *c_.AC230, *c_.BarRSSI, *c_.LabelZd, *c_.LabelSMS,
                                     *c_.LabelVoice, *c_.TextWersja, *c_.StatusBar, *c_.StatusPanel},
                  session_, line_, environment.localTime, [this] { return KnownDailyLimits(); }),
      commands_(DeviceCommandsController::Environment{*this, *statusBar(), *c_.Edit_haslo, line_.line(), session_,
                                                      services_, environment.localTime}),
      configuration_(ConfigurationController::Environment{
          *this,
          ConfigurationControls{c_.Combo_operator, c_.Edit_operator, c_.Edit_haslo, c_.TempMin, c_.TempMax,
                                c_.TempKorekta, c_.TempZapisz, c_.Sprawdzaj1, c_.Panel_bar, c_.Bar, c_.Label_Bar},
          session_, line_, services_, hook_, files_, settings_, environment.localTime}),
      historyDownload_(HistoryDownloadController::Environment{*this, *statusBar(), *c_.trm, *c_.TempBar, session_,
                                                              line_, services_, hook_, configuration_,
                                                              environment.localTime}),
      historyFiles_(HistoryFiles::Environment{*this, *c_.trm, historyDownload_, services_, files_}),
      firmware_(FirmwareController::Environment{session_, line_.link(), services_, files_, configuration_}),
      portListWindow_(std::make_unique<PortListWindow>(*this, session_.ports(), hook_)),
      lineStatus_(*this, c_, session_, line_.traffic()),
      recentFiles_(*c_.MenuPlik, settings_),
      report_(line_.traffic(),
              DiagnosticReportWriter::LineFacts{[this] { return c_.ComCombo->currentText(); },
                                                SessionController::LineSettings(),
                                                [this] { return session_.LinkStateText(); }},
              services_, files_) {
  // What the controls offer depends on both the session's state and the chosen port, so a change
  // of either applies them again.
  connect(&session_, &SessionController::StateChanged, this, [this] { ApplyControls(); });
  connect(&session_.ports(), &PortChooser::Updated, this, [this] { ApplyControls(); });
  line_.OnNote([this](const QString& note) { statusBar()->showMessage(note); });
  // The bindings come before InitializeWindow, so a signal raised during the start already finds
  // its handler.
  BindSession();
  BindConfiguration();
  BindHistory();
  BindRecordsAndFiles();
  // The port is the session's, but losing it also ends a download under way.
  line_.OnPortLost([this](const QString& text) {
    // The download stops watching before the session deals with the loss; a port failure below
    // keeps the same order.
    historyDownload_.StopWatching();
    session_.PortLost(text);
  });
  hook_.OnFailureContext([this] { return session_.TakeCutShortText(); });
  hook_.OnPortFailure([this](PortFault fault) {
    historyDownload_.StopWatching();
    session_.PortFailed(fault);
  });
  hook_.Run(this, [this] { InitializeWindow(); });
  // Comes after InitializeWindow, so the remembered port is chosen in a session already started.
  RestoreSettings();
  if (const std::optional<QString>& notRead = settings_.NotRead()) {
    // On stderr at once, for a start that never gets a window; in a box above the window once
    // it shows.
    Print(stderr, *notRead + QLatin1Char('\n'));
    // A zero timer fires once the event loop runs, which is after this constructor. The text is
    // copied because the timer outlives this block.
    QTimer::singleShot(0, this, [this, text = *notRead] { services_.ShowWarning(this, text); });
  }
}

// Defined here and not in the header, because deleting through the unique_ptr needs the complete
// PortListWindow, which the header only declares.
MainWindow::~MainWindow() = default;

void MainWindow::InitializeWindow() {
  c_.trm->clear();
  configuration_.Start();
  session_.Start();
}

void MainWindow::RestoreSettings() {
  // Without a stored geometry the window keeps the place and size it was built with.
  if (const QByteArray geometry = settings_.WindowGeometry(); !geometry.isEmpty()) {
    restoreGeometry(geometry);
  }
  // A port the list no longer holds is left for the operator to pick, without a word.
  session_.ports().ChooseListedPort(settings_.LastPort());
}

void MainWindow::ApplyControls() {
  ApplyWindowState(c_, session_.State(), !session_.ports().ChosenPort().isEmpty());
}

void MainWindow::OpenPortListWindow() { portListWindow_->ShowFreshList(); }

void MainWindow::OpenNewPasswordWindow() {
  // The window's commands need the link, so nothing opens while a waited request cannot start.
  if (!line_.link().CanStartWaitedRequest()) {
    return;
  }
  NewPasswordWindow window(*this, commands_, session_, line_.link(), hook_);
  window.exec();
}

void MainWindow::OpenFirmwareWindow() {
  // The update drives the link itself, so it never opens inside another exchange's wait.
  if (!line_.link().CanStartWaitedRequest()) {
    return;
  }
  // The temporary pointer lives to the end of this statement, so the window is destroyed as soon
  // as exec returns.
  NewFirmwareWindow()->exec();
}

std::unique_ptr<FirmwareWindow> MainWindow::NewFirmwareWindow() {
  return std::make_unique<FirmwareWindow>(*this, firmware_, services_, hook_, files_);
}

void MainWindow::OpenAboutWindow() {
  AboutWindow about(*this, services_, hook_);
  about.exec();
}

void MainWindow::OpenHistoryChart() {
  if (!historyFiles_.MayChart()) {
    return;
  }
  // A window for each press, so charts of two downloads can stand side by side.
  auto* chart = new HistoryChartWindow(*this, historyDownload_.Entries(), KnownThresholds(), services_, files_);
  // No pointer to the chart is kept, so it frees itself on closing; otherwise closed charts would
  // pile up until the main window goes.
  chart->setAttribute(Qt::WA_DeleteOnClose);
  chart->show();
}

std::optional<TemperatureThresholds> MainWindow::KnownThresholds() const {
  // Fields never read from the controller nor set by the operator hold the window's start
  // values: lines drawn from those would pass for the controller's thresholds.
  if (configuration_.marks().NotRead(ThresholdsParameter())) {
    return std::nullopt;
  }
  const TemperatureSettings& temperature = configuration_.temperature();
  return TemperatureThresholds{ThresholdDegrees(temperature.TempMinCode), ThresholdDegrees(temperature.TempMaxCode)};
}

DailyLimits MainWindow::KnownDailyLimits() const {
  // As with the thresholds, a field never read nor set holds no limit of the controller's.
  const auto known = [this](std::string_view name, const QLineEdit& field) -> std::optional<int> {
    // An empty field or one such as "12a" fails toInt and gives no limit; "25" gives 25, but only
    // where the parameter's mark says it is known. The names passed in must exist in the table, as
    // the lookup is dereferenced unchecked.
    bool number = false;
    const int limit = field.text().toInt(&number);
    if (!number || configuration_.marks().NotRead(*ParameterNamed(name))) {
      return std::nullopt;
    }
    return limit;
  };
  DailyLimits limits;
  limits.sms = known("smsLimit", *c_.Edit_LimitSMS);
  limits.calls = known("callLimit", *c_.Edit_LimitVoice);
  return limits;
}

void MainWindow::OpenLiveStatus() {
  // The pointer is set once and not reset, so this window must not delete itself on closing as the
  // charts do. The same holds for the traffic log and the guide.
  if (liveWindow_ == nullptr) {
    liveWindow_ = new LiveStatusWindow(*this, liveStatus_, [this] { return KnownThresholds(); }, services_, files_);
  }
  liveWindow_->show();
  // show does nothing for a window already visible, so raise and activateWindow bring it forward
  // from behind others.
  liveWindow_->raise();
  liveWindow_->activateWindow();
}

void MainWindow::OpenTrafficLog() {
  if (trafficLog_ == nullptr) {
    trafficLog_ = new TrafficLogWindow(*this, line_.traffic(), report_, services_, files_);
  }
  trafficLog_->show();
  trafficLog_->raise();
  trafficLog_->activateWindow();
}

void MainWindow::OpenGuide() {
  if (guide_ == nullptr) {
    guide_ = new GuideWindow(this);
  }
  guide_->show();
  guide_->raise();
  guide_->activateWindow();
}

std::optional<QString> MainWindow::QuestionBeforeClosing() const {
  // The download's question comes first; the configuration is asked only when the download has
  // none.
  if (std::optional<QString> question = historyDownload_.QuestionBeforeClosing()) {
    return question;
  }
  return configuration_.QuestionBeforeClosing();
}

// There are two ways to a refusal: the operator declines to cut a transfer short, or, with no
// transfer running, declines to drop unsent edits. Either one ignores the event and leaves before
// anything is stored.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (const std::optional<QString> question = QuestionBeforeClosing()) {
    if (!services_.Ask(this, *question)) {
      event->ignore();
      return;
    }
    hook_.Run(this, [this] { CutRunningTransferShort(); });
  } else if (!configuration_.MayDropEdits(
                 QStringLiteral("Pola zaznaczone na czerwono mają zmiany, których KR-4 jeszcze nie ma.\n"
                                "Zamknąć program i odrzucić te zmiany?"))) {
    event->ignore();
    return;
  }
  portListWindow_->close();
  settings_.SetWindowGeometry(saveGeometry());
  // A port the list chose on its own is no choice of the operator's to start with next time.
  if (const QString& chosen = session_.ports().OperatorChoice(); !chosen.isEmpty()) {
    settings_.SetLastPort(chosen);
  }
  // A failed save is reported but does not keep the window open.
  if (const std::optional<QString> failure = settings_.Save()) {
    Print(stderr, *failure + QLatin1Char('\n'));
    services_.ShowError(this, *failure);
  }
  QMainWindow::closeEvent(event);
}

void MainWindow::CutRunningTransferShort() {
  // Called for either kind of transfer, so the download is told even when it is a configuration
  // transfer that is cut. The line closes after it.
  historyDownload_.CutShort();
  line_.CloseLine();
}

}  // namespace kr4

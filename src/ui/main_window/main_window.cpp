#include "ui/main_window/main_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "config/parameter_table.h"
#include "config/temperature_codes.h"
#include "platform/serial/serial_port.h"
#include "platform/services/ui_services.h"
#include "platform/host/console_text.h"
#include "ui/firmware/firmware_window.h"
#include "ui/history/history_chart_window.h"
#include "ui/main_window/about_window.h"
#include "ui/main_window/guide_window.h"
#include "ui/session/new_password_window.h"
#include "ui/session/port_list_window.h"
#include "ui/traffic/traffic_log_window.h"

namespace kr4 {

namespace {

// The row of the two temperature thresholds.
const Parameter& ThresholdsParameter() {
  return *std::find_if(ParameterTable().begin(), ParameterTable().end(), [](const Parameter& parameter) {
    return parameter.kind == &kind::kTempThresholds;
  });
}

}  // namespace

MainWindow::MainWindow(Environment environment)
    : services_(environment.services,
                [] { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }),
      c_(BuildMainWindowLayout(*this)),
      hook_(services_, this),
      files_(services_, *this, settings_),
      session_(SessionController::Environment{*this, c_, environment.port, environment.portSource, services_,
                                              hook_, environment.localTime}),
      configuration_(session_, files_, settings_),
      history_(session_, files_, configuration_.backups()),
      firmware_(session_, files_, configuration_.backups()),
      portListWindow_(std::make_unique<PortListWindow>(*this, session_)),
      lineStatus_(*this, c_, session_),
      recentFiles_(*c_.MenuPlik, settings_),
      report_(session_, services_, files_) {
  BindSession();
  BindConfiguration();
  BindHistory();
  BindRecordsAndFiles();
  // The port is the session's, but losing it also ends a download under way.
  connect(&environment.port, &SerialPort::Lost, this, [this, &port = environment.port](PortFault fault) {
    hook_.Run(&port, [this, fault] {
      history_.StopWatching();
      session_.PortLost(fault);
    });
  });
  hook_.OnFailureContext([this] { return session_.TakeCutShortText(); });
  hook_.OnPortFailure([this](PortFault fault) {
    history_.StopWatching();
    session_.PortFailed(fault);
  });
  hook_.Run(this, [this] { InitializeWindow(); });
  RestoreSettings();
  if (const std::optional<QString>& notRead = settings_.NotRead()) {
    // On stderr at once, for a start that never gets a window; in a box above the window once
    // it shows.
    Print(stderr, *notRead + QLatin1Char('\n'));
    QTimer::singleShot(0, this, [this, text = *notRead] { services_.ShowWarning(this, text); });
  }
}

MainWindow::~MainWindow() = default;

void MainWindow::InitializeWindow() {
  c_.trm->clear();
  configuration_.Start();
  session_.Start();
}

void MainWindow::RestoreSettings() {
  if (const QByteArray geometry = settings_.WindowGeometry(); !geometry.isEmpty()) {
    restoreGeometry(geometry);
  }
  // A port the list no longer holds is left for the operator to pick, without a word.
  session_.ports().ChooseListedPort(settings_.LastPort());
}

void MainWindow::OpenPortListWindow() { portListWindow_->ShowFreshList(); }

void MainWindow::OpenNewPasswordWindow() {
  if (!session_.link().CanStartWaitedRequest()) {
    return;
  }
  NewPasswordWindow window(*this, session_);
  window.exec();
}

void MainWindow::OpenFirmwareWindow() {
  // The update drives the link itself, so it never opens inside another exchange's wait.
  if (!session_.link().CanStartWaitedRequest()) {
    return;
  }
  FirmwareWindow window(*this, firmware_);
  window.exec();
}

void MainWindow::OpenAboutWindow() {
  AboutWindow about(*this, session_.services(), hook_);
  about.exec();
}

void MainWindow::OpenHistoryChart() {
  if (!history_.MayChart()) {
    return;
  }
  const TemperatureSettings& temperature = configuration_.temperature();
  // Fields never read from the controller nor set by the operator hold the window's start
  // values: lines drawn from those would pass for the controller's thresholds.
  std::optional<TemperatureThresholds> thresholds;
  if (!configuration_.marks().NotRead(ThresholdsParameter())) {
    thresholds = TemperatureThresholds{ThresholdDegrees(temperature.TempMinCode),
                                       ThresholdDegrees(temperature.TempMaxCode)};
  }
  // A window for each press, so charts of two downloads can stand side by side.
  auto* chart = new HistoryChartWindow(*this, history_.Entries(), thresholds, services_, files_);
  chart->setAttribute(Qt::WA_DeleteOnClose);
  chart->show();
}

void MainWindow::OpenTrafficLog() {
  if (trafficLog_ == nullptr) {
    trafficLog_ = new TrafficLogWindow(*this, session_.traffic(), report_, services_, files_);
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
  if (std::optional<QString> question = history_.QuestionBeforeClosing()) {
    return question;
  }
  return configuration_.QuestionBeforeClosing();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (const std::optional<QString> question = QuestionBeforeClosing()) {
    if (!session_.services().Ask(this, *question)) {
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
  if (const std::optional<QString> failure = settings_.Save()) {
    Print(stderr, *failure + QLatin1Char('\n'));
    services_.ShowError(this, *failure);
  }
  QMainWindow::closeEvent(event);
}

void MainWindow::CutRunningTransferShort() {
  history_.CutShort();
  session_.CloseLine();
}

}  // namespace kr4

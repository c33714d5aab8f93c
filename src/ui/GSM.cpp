/*
 * Builds the main window and joins the controllers that do the work: session, configuration,
 * history and firmware, which share the services and file access set up here. TMain itself opens
 * the secondary windows, restores and saves the window's settings, and asks before a close that
 * would cut a transfer short. The password and firmware windows open only when the link can start
 * a waited request, and they run modally. The chart and traffic log windows are shown without
 * blocking.
 */
#include "ui/GSM.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QTextEdit>

#include "platform/serial_port.h"
#include "platform/ui_services.h"
#include "ui/Bootloader.h"
#include "ui/Info.h"
#include "ui/JakieCOMy.h"
#include "ui/haslo_nowe.h"
#include "ui/traffic_log_window.h"
#if KR4_WITH_CHART
#include "config/temperature_codes.h"
#include "ui/history_chart_window.h"
#endif

namespace kr4 {

// C++ initialises members in the order of their declaration, not of this list. history_ and
// firmware_ call configuration_.backups() and recentFiles_ dereferences c_.MenuPlik during
// construction, so configuration_ and c_ must be declared ahead of them.
TMain::TMain(Environment environment)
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
      formJakieCOM_(std::make_unique<TFormJakieCOM>(*this, session_)),
      lineStatus_(*this, c_, session_),
      recentFiles_(*c_.MenuPlik, settings_),
      report_(session_, services_, files_) {
  BindSession();
  BindConfiguration();
  BindHistory();
  BindRecordsAndFiles();
  // The port is the session's, but losing it also ends a download under way.
  connect(&environment.port, &SerialPort::Lost, this, [this, &port = environment.port](PortFault fault) {
    // The captured reference is bound to the port object itself, so it does not depend on the
    // constructor's environment parameter, which is gone by the time the signal arrives.
    hook_.Run(&port, [this, fault] {
      history_.StopWatching();
      session_.PortLost(fault);
    });
  });
  hook_.Run(this, [this] { FormCreate(); });
  // Choosing the last port needs the session's list, so this follows FormCreate, which starts the
  // session.
  RestoreSettings();
#if !KR4_WITH_CHART
  // This build has no chart library: no button that would open nothing.
  c_.ButtonWykres->hide();
#endif
}

TMain::~TMain() = default;

void TMain::FormCreate() {
  c_.trm->clear();
  configuration_.Start();
  session_.Start();
}

void TMain::RestoreSettings() {
  // Without a saved geometry the window keeps the one its layout gave it.
  if (const QByteArray geometry = settings_.WindowGeometry(); !geometry.isEmpty()) {
    restoreGeometry(geometry);
  }
  // A port the list no longer holds is left for the operator to pick, without a word.
  session_.ChooseListedPort(settings_.LastPort());
}

void TMain::ButtonCOMClick() { formJakieCOM_->ShowFreshList(); }

void TMain::Button_zmiana_haslaClick() {
  // Checked before ShowIdleControls, so a refused press leaves the controls as they were.
  if (!session_.link().CanStartWaitedRequest()) {
    return;
  }
  session_.ShowIdleControls();
  // exec returns only when the window has closed, so the window can live on the stack.
  TFhaslo_nowe window(*this, session_);
  window.exec();
}

void TMain::ButtonFirmwareClick() {
  // The update drives the link itself, so it never opens inside another exchange's wait.
  if (!session_.link().CanStartWaitedRequest()) {
    return;
  }
  session_.ShowIdleControls();
  TFboot window(*this, firmware_);
  window.exec();
}

void TMain::Oprogramie1Click() {
  TFInfo about(*this, session_.services(), hook_);
  about.exec();
}

void TMain::ButtonWykresClick() {
#if KR4_WITH_CHART
  const TemperatureSettings& temperature = configuration_.temperature();
  const TemperatureThresholds thresholds{ThresholdDegrees(temperature.TempMinCode),
                                         ThresholdDegrees(temperature.TempMaxCode)};
  // A window for each press, so charts of two downloads can stand side by side.
  auto* chart = new HistoryChartWindow(*this, history_.Entries(), thresholds, services_, files_);
  // No pointer to the chart is kept, so it has to delete itself; otherwise closed charts would
  // stay in memory.
  chart->setAttribute(Qt::WA_DeleteOnClose);
  chart->show();
#endif
}

void TMain::DziennikTransmisji1Click() {
  // The log window is created on first use and kept; later calls only bring the same one to the
  // front.
  if (trafficLog_ == nullptr) {
    trafficLog_ = new TrafficLogWindow(*this, session_.traffic(), report_, services_, files_);
  }
  trafficLog_->show();
  trafficLog_->raise();
  trafficLog_->activateWindow();
}

std::optional<QString> TMain::QuestionBeforeClosing() const {
  // The history's question takes precedence, so the operator gets at most one question per close.
  if (std::optional<QString> question = history_.QuestionBeforeClosing()) {
    return question;
  }
  return configuration_.QuestionBeforeClosing();
}

void TMain::closeEvent(QCloseEvent* event) {
  if (const std::optional<QString> question = QuestionBeforeClosing()) {
    if (!session_.services().Ask(this, *question)) {
      // An ignored event keeps the window open, and the return leaves the transfer and the stored
      // settings untouched.
      event->ignore();
      return;
    }
    // Reached only after the operator agreed; with no question there is nothing to cut short.
    hook_.Run(this, [this] { CutRunningTransferShort(); });
  }
  formJakieCOM_->close();
  // Saved only once the close is certain, while the window and its port list still hold their
  // values.
  settings_.SetWindowGeometry(saveGeometry());
  settings_.SetLastPort(c_.ComCombo->currentText());
  QMainWindow::closeEvent(event);
}

void TMain::CutRunningTransferShort() {
  // The download is ended before the line it runs on is closed.
  history_.CutShort();
  session_.CloseLine();
}

}  // namespace kr4

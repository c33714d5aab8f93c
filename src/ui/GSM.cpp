#include "ui/GSM.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "config/temperature_codes.h"
#include "files/cp1250.h"
#include "link/frames.h"
#include "platform/background_colour.h"
#include "platform/clamped_gauge.h"
#include "platform/history_line_feed.h"
#include "platform/port_receiver.h"
#include "platform/serial_port.h"
#include "platform/text_colour.h"
#include "session/port_fault_text.h"
#include "session/status_reply.h"
#include "session/status_text.h"
#include "ui/Info.h"
#include "ui/JakieCOMy.h"
#include "ui/field_colours.h"
#include "ui/haslo_nowe.h"

namespace kr4 {

namespace {

constexpr int kTickMs = 100;
constexpr int kBaudRate = 4800;

QColor ButtonFace() { return QPalette().color(QPalette::Button); }

}  // namespace

TMain::TMain(Environment environment)
    : env_(environment),
      services_(environment.services),
      c_(BuildMainWindowLayout(*this)),
      hook_(environment.services, this),
      host_(environment.port, environment.services, this,
            QtLinkHost::Callbacks{
                [this] { MarkLoggedOut(); },
                [this](std::uint8_t type, const Bytes& payload) { HandleReply(type, payload); },
                [this](std::function<void()> call) { RunGuarded(nullptr, call); }}),
      link_(host_),
      timer_(new QTimer(this)),
      saveDialog_{DialogFolder(QStringLiteral("C:")), QString(), QStringLiteral("KR-4 konfiguracja (*.kcf)"),
                  QStringLiteral("kcf")} {
  host_.AttachLink(link_);
  formJakieCOM_ = std::make_unique<TFormJakieCOM>(*this);
  ConnectHandlers();
  RunGuarded(this, [this] { FormCreate(); });
  // The tick runs from start to end and is never stopped.
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, [this] { RunGuarded(timer_, [this] { link_.TimerTimer(); }); });
  timer_->start(kTickMs);
}

TMain::~TMain() = default;

void TMain::Bind(QObject* sender, void (TMain::*handler)()) {
  auto run = [this, sender, handler] { RunGuarded(sender, [this, handler] { (this->*handler)(); }); };
  if (auto* action = qobject_cast<QAction*>(sender)) {
    connect(action, &QAction::triggered, this, run);
  } else if (auto* button = qobject_cast<QAbstractButton*>(sender)) {
    connect(button, &QAbstractButton::clicked, this, run);
  }
}

void TMain::ConnectHandlers() {
  ConnectReceiver(env_.port, this,
                  [this](const Bytes& bytes) { RunGuarded(&env_.port, [&] { link_.VaCommRxChar(bytes); }); });
  connect(&env_.port, &SerialPort::Lost, this,
          [this](PortFault fault) { RunGuarded(&env_.port, [this, fault] { PortLost(fault); }); });
  Bind(c_.ButtonCOM, &TMain::ButtonCOMClick);
  connect(c_.ComCombo, &QComboBox::activated, this,
          [this] { RunGuarded(c_.ComCombo, [this] { ComComboChange(); }); });
  Bind(c_.Button_polacz, &TMain::Button_polaczClick);
  Bind(c_.Button_rozlacz, &TMain::Button_rozlaczClick);
  Bind(c_.Oprogramie1, &TMain::Oprogramie1Click);
  Bind(c_.Button_zmiana_hasla, &TMain::Button_zmiana_haslaClick);
  Bind(c_.ButtonRestart, &TMain::ButtonRestartClick);
  Bind(c_.ButtonResetlimit, &TMain::ButtonResetlimitClick);
  Bind(c_.ButtonCzas, &TMain::ButtonCzasClick);
  Bind(c_.ButtonFirmware, &TMain::ButtonFirmwareClick);
  ConnectConfigurationHandlers();
  ConnectHistoryHandlers();
}

void TMain::FormCreate() {
  c_.trm->clear();
  portLists_ = PortLists{};
  env_.port.SetBaudRate(kBaudRate);
  GiveFieldsStartColours();
  TempMinCode = kTempMinStartCode;
  TempMaxCode = kTempMaxStartCode;
  TempCorrectionCode = kTempCorrectionStartCode;
  ShowTempMax();
  ShowTempMin();
  ShowTempCorrection();
  for (QLineEdit* field : {c_.TempKorekta, c_.TempMin, c_.TempMax, c_.TempZapisz}) {
    SetBackground(field, field_colour::kPaleYellow);
  }
  SetBackground(c_.Temp, ButtonFace());
  c_.Temp->clear();
  SetBackground(c_.Udc, ButtonFace());
  c_.Udc->clear();
  SetBackground(c_.AC230, ButtonFace());
  c_.AC230->clear();
  c_.trm->clear();
  c_.Button_polacz->setEnabled(false);
  RefreshPortList();
}

void TMain::RefreshPortList() {
  c_.Button_polacz->setEnabled(false);
  std::vector<std::string> entries;
  for (int i = 0; i < c_.ComCombo->count(); ++i) {
    entries.push_back(c_.ComCombo->itemText(i).toStdString());
  }
  EnumerateSerialPorts(env_.portSource, portLists_, entries);
  c_.ComCombo->clear();
  for (const auto& entry : entries) {
    c_.ComCombo->addItem(QString::fromStdString(entry));
  }
  if (c_.ComCombo->count() == 0 || c_.ComCombo->itemText(0).isEmpty()) {
    c_.ComCombo->setCurrentIndex(-1);
    return;
  }
  c_.ComCombo->setCurrentIndex(0);
  env_.port.SetPortName(c_.ComCombo->itemText(0));
  c_.Button_polacz->setEnabled(true);
}

void TMain::ComComboChange() {
  if (c_.ComCombo->currentIndex() < 0) {
    return;
  }
  c_.Button_polacz->setEnabled(true);
  env_.port.SetPortName(c_.ComCombo->currentText());
}

void TMain::PortLost(PortFault fault) {
  const QString portName = env_.port.PortName();
  link_.Interrupt();
  historyWatch_->stop();
  historyLines_->Flush();
  ShowDisconnected();
  MarkLoggedOut();
  RefreshPortList();
  // An adapter plugged back in comes back under the same name, so the lost port stays the
  // choice even while the system does not list it.
  int index = c_.ComCombo->findText(portName);
  if (index < 0) {
    c_.ComCombo->addItem(portName);
    index = c_.ComCombo->count() - 1;
  }
  c_.ComCombo->setCurrentIndex(index);
  env_.port.SetPortName(portName);
  c_.Button_polacz->setEnabled(true);
  services_.Beep();
  services_.ShowError(this, QString::fromStdString(PortLostText(fault, portName.toStdString())));
}

void TMain::ShowDisconnected() {
  SetBackground(c_.Edit_status, field_colour::kRed);
  c_.Edit_status->setText(QStringLiteral("ROZŁĄCZONY"));
  c_.Button_rozlacz->setEnabled(false);
}

void TMain::ButtonCOMClick() {
  formJakieCOM_->show();
  RefreshPortList();
  formJakieCOM_->ShowPorts(portLists_);
}

void TMain::Button_polaczClick() {
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  if (c_.ComCombo->currentIndex() >= 0 && !env_.port.IsOpen()) {
    env_.port.Open();
  }
  if (!env_.port.IsOpen()) {
    return;
  }
  SetBackground(c_.Edit_status, field_colour::kLime);
  c_.Edit_status->setText(QStringLiteral("POŁĄCZONY"));
  c_.Button_rozlacz->setEnabled(true);
  env_.port.SetDtr(true);
  env_.port.SetRts(false);
  link_.SendRequest(request::kLogin, Utf8ToCp1250(c_.Edit_haslo->text().toStdString()).value_or(Bytes{}));
  const std::optional<Bytes> reply = link_.WaitForReply(kStandardWaitTicks, request::kLogin);
  if (!reply) {
    return;
  }
  if (reply->empty()) {
    return;  // nobody logged in, nothing to report
  }
  if (reply->front() == 'T') {
    MarkLoggedIn();
    return;
  }
  services_.Beep();
  services_.ShowError(this, QStringLiteral("Błędne hasło"));
  QCoreApplication::processEvents();
}

void TMain::Button_rozlaczClick() {
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  ShowDisconnected();
  MarkLoggedOut();
  ShowIdleControls();
  link_.SendRequest(request::kLogout, AsciiBytes("W"));
  if (link_.WaitForReply(kStandardWaitTicks, request::kLogout)) {
    services_.Beep();
    services_.ShowInformation(this, QStringLiteral("Wylogowano z KR-4"));
  }
}

void TMain::MarkLoggedIn() {
  link_.ResetPollTick();
  link_.SetLoggedIn(true);
  c_.Edit_logon->setText(QStringLiteral("ZALOGOWANY"));
  SetBackground(c_.Edit_logon, field_colour::kLime);
  c_.Edit_haslo->setEnabled(false);
  ShowLoggedInControls();
}

void TMain::MarkLoggedOut() {
  link_.SetPollEnabled(false);
  c_.Edit_logon->setText(QStringLiteral("WYLOGOWANY"));
  SetBackground(c_.Edit_logon, field_colour::kRed);
  link_.SetLoggedIn(false);
  ShowIdleControls();
  c_.TextWersja->setText(QStringLiteral("KR-4 v ..."));
  SetTextColour(c_.TextWersja, field_colour::kGrey);
  c_.TempBar->setPosition(0);
}

void TMain::ShowLoggedInControls() {
  link_.SetPollEnabled(true);
  historyStop_ = false;
  c_.StatusBar->show();
  c_.StatusPanel->clear();
  c_.LabelSMS->clear();
  for (QWidget* control :
       {static_cast<QWidget*>(c_.Button_zmiana_hasla), static_cast<QWidget*>(c_.ButtonRestart),
        static_cast<QWidget*>(c_.ButtonResetlimit), static_cast<QWidget*>(c_.ButtonCzas),
        static_cast<QWidget*>(c_.ButtonPobierz), static_cast<QWidget*>(c_.ButtonKasuj),
        static_cast<QWidget*>(c_.Icon_get), static_cast<QWidget*>(c_.Icon_put)}) {
    control->setEnabled(true);
  }
  c_.Pobierz1->setEnabled(true);
  c_.Zapisz1->setEnabled(true);
  c_.Button_polacz->setEnabled(false);
  c_.ButtonSTOP->setEnabled(false);
  c_.TempBar->setPosition(0);
}

void TMain::ShowIdleControls() {
  link_.SetPollEnabled(false);
  historyStop_ = false;
  c_.StatusBar->hide();
  c_.Panel_bar->hide();
  for (QLineEdit* field : {c_.Temp, c_.Udc, c_.AC230}) {
    SetBackground(field, ButtonFace());
    field->clear();
  }
  c_.LabelSMS->clear();
  c_.BarRSSI->setPosition(0);
  c_.Edit_haslo->setEnabled(true);
  c_.Button_polacz->setEnabled(true);
  for (QWidget* control :
       {static_cast<QWidget*>(c_.Button_zmiana_hasla), static_cast<QWidget*>(c_.ButtonRestart),
        static_cast<QWidget*>(c_.ButtonResetlimit), static_cast<QWidget*>(c_.ButtonCzas),
        static_cast<QWidget*>(c_.ButtonPobierz), static_cast<QWidget*>(c_.ButtonSTOP),
        static_cast<QWidget*>(c_.ButtonKasuj), static_cast<QWidget*>(c_.Icon_get),
        static_cast<QWidget*>(c_.Icon_put)}) {
    control->setEnabled(false);
  }
  c_.Pobierz1->setEnabled(false);
  c_.Zapisz1->setEnabled(false);
}

void TMain::HandleReply(std::uint8_t type, const Bytes& payload) {
  QCoreApplication::processEvents();
  switch (type) {
    case request::kLogin:
      ShowFirmwareVersion(payload);
      break;
    case request::kStatus:
      ShowLiveStatus(payload);
      break;
    case 70:
    case 71:
    case 73:
    case 75:
      HandleHistoryReply(type, payload);
      break;
    default:
      if (type >= 4 && type <= 42 && type % 2 == 0) {
        ApplyParameterReply(type, payload);
      }
      break;
  }
}

void TMain::ShowFirmwareVersion(const Bytes& payload) {
  const auto version = FirmwareVersionFromLoginReply(payload);
  if (!version) {
    return;
  }
  c_.TextWersja->setText(QString::fromStdString(*version));
  SetTextColour(c_.TextWersja, Qt::black);
}

void TMain::ShowLiveStatus(const Bytes& payload) {
  const auto status = DecodeStatusReply(payload);
  if (!status) {
    return;  // a short reply is ignored, never read past its end
  }
  if (const auto colour = TemperatureStateColour(status->temperatureState)) {
    SetBackground(c_.Temp, ToQColor(*colour));
  }
  c_.LabelZd->setText(QString::fromStdString(EventsWaitingText(status->eventsWaiting)));
  c_.StatusPanel->setText(QString::fromStdString(ModemStageText(status->modemStage)));
  c_.BarRSSI->setPosition(SignalGaugeValue(status->signal));
  c_.LabelSMS->setText(QString::fromStdString(UsedOfLimitText(status->smsUsed)));
  c_.LabelVoice->setText(QString::fromStdString(UsedOfLimitText(status->callsUsed)));
  c_.Temp->setText(QString::fromStdString(FormatLiveTemperature(status->temperatureWord)));
  c_.AC230->setText(QString::fromStdString(FormatVoltage(status->supplyWord)));
  SetBackground(c_.AC230, ToQColor(SupplyVoltageColour(status->supplyWord)));
  c_.Udc->setText(QString::fromStdString(FormatVoltage(status->batteryWord)));
  SetBackground(c_.Udc, ToQColor(BatteryVoltageColour(status->batteryWord)));
  c_.Icon_get->setEnabled(true);
  c_.Icon_put->setEnabled(true);
}

void TMain::Oprogramie1Click() {
  TFInfo about(*this);
  about.exec();
}

void TMain::Button_zmiana_haslaClick() {
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  ShowIdleControls();
  TFhaslo_nowe window(*this);
  window.exec();
}

void TMain::ButtonRestartClick() { link_.SendRequest(request::kRestart, AsciiBytes("B")); }

void TMain::ButtonResetlimitClick() { link_.SendRequest(request::kZeroCounters, AsciiBytes("G")); }

void TMain::ButtonCzasClick() {
  ShowIdleControls();
  link_.SendRequest(request::kSetClock, ClockBytes(env_.localTime()));
  ShowLoggedInControls();
}

std::optional<QString> TMain::QuestionBeforeClosing() const {
  if (c_.ButtonSTOP->isEnabled()) {
    return QStringLiteral(
        "Trwa pobieranie historii z KR-4. Pobrane zdarzenia nie zostaną zapisane.\n"
        "Przerwać pobieranie i zamknąć program?");
  }
  switch (configurationTransfer_) {
    case Transfer::kRead:
      return QStringLiteral("Trwa odczyt konfiguracji z KR-4.\nPrzerwać odczyt i zamknąć program?");
    case Transfer::kWrite:
      return QStringLiteral(
          "Trwa zapis konfiguracji do KR-4. Przerwany zapis zostawi w sterowniku tylko część "
          "nowych ustawień.\nPrzerwać zapis i zamknąć program?");
    case Transfer::kNone:
      break;
  }
  return std::nullopt;
}

void TMain::closeEvent(QCloseEvent* event) {
  if (const std::optional<QString> question = QuestionBeforeClosing()) {
    if (!services_.Ask(this, *question)) {
      event->ignore();
      return;
    }
    RunGuarded(this, [this] { CutRunningTransferShort(); });
  }
  formJakieCOM_->close();
  QMainWindow::closeEvent(event);
}

void TMain::CutRunningTransferShort() {
  if (c_.ButtonSTOP->isEnabled()) {
    // Straight to the port: the program ends, so no exchange follows that could be disturbed,
    // and the controller stops streaming its log into a closed line.
    env_.port.Write(BuildRequestFrame(request::kHistoryStop, AsciiBytes("x")));
  }
  // The transfer on the stack below ends at its next pass or write instead of going on
  // unseen after the window has gone.
  link_.Interrupt();
  env_.port.Close();
}

bool TMain::eventFilter(QObject* watched, QEvent* event) { return QMainWindow::eventFilter(watched, event); }

}  // namespace kr4

#include "ui/session/session_controller.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "link/frames.h"
#include "operations/device_commands.h"
#include "platform/serial/port_receiver.h"
#include "platform/serial/serial_port.h"
#include "platform/services/exception_hook.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/clamped_gauge.h"
#include "platform/widgets/text_colour.h"
#include "protocol/protocol.h"
#include "session/password_rules.h"
#include "session/port_fault_text.h"
#include "session/status_reply.h"
#include "session/status_text.h"
#include "text/cp1250.h"
#include "traffic/frame_names.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/field_colours.h"
#include "ui/main_window/main_window_layout.h"

namespace kr4 {

namespace {

constexpr int kBaudRate = 4800;

QColor ButtonFace() { return QPalette().color(QPalette::Button); }

}  // namespace

SessionController::SessionController(Environment environment)
    : window_(environment.window),
      c_(environment.controls),
      port_(environment.port),
      services_(environment.services),
      hook_(environment.hook),
      localTime_(std::move(environment.localTime)),
      host_(environment.port, [this](const Bytes& frame) { traffic_.RecordSent(frame); }),
      link_(host_, *this),
      turns_(link_, environment.services),
      poll_(link_),
      tick_(new QTimer(this)),
      ports_(PortChooser::Environment{window_, *c_.ComCombo, port_, environment.portSource, services_, hook_,
                                      [this] { return LoggedIn(); }}) {
  connect(&ports_, &PortChooser::Updated, this, [this] { ApplyControls(); });
  HandleReplies(ReplyType::kLogin,
                [this](std::uint8_t, const Bytes& payload) { ShowFirmwareVersion(payload); });
  HandleReplies(ReplyType::kStatus, [this](std::uint8_t, const Bytes& payload) { ShowLiveStatus(payload); });
  ConnectReceiver(port_, this,
                  [this](const Bytes& bytes) { hook_.Run(&port_, [&] { link_.Receive(bytes); }); });
  // The tick runs from start to end and is never stopped.
  tick_->setTimerType(Qt::PreciseTimer);
  connect(tick_, &QTimer::timeout, this, [this] { hook_.Run(tick_, [this] { link_.Tick(); }); });
  tick_->start(static_cast<int>(kTick.count()));
}

void SessionController::HandleReplies(ReplyType type, ReplyHandler handler) {
  replyHandlers_[type] = std::move(handler);
}

void SessionController::ReplyArrived(std::uint8_t type, const Bytes& payload) {
  traffic_.RecordReceived(type, payload);
  // No pass of the event loop of its own: the wait or the loop that took the bytes runs one as
  // soon as this returns, and one here cost a pass for every reply, every history entry too.
  if (const auto handler = replyHandlers_.find(ReplyTypeOf(type)); handler != replyHandlers_.end()) {
    handler->second(type, payload);
  }
}

void SessionController::NoReply(std::uint8_t awaited) {
  // A lost status reply ends the session without a word: the fields going grey say it. A
  // write that falls silent says what the controller may now hold.
  if (awaited != request::kStatus) {
    const QString text = QStringLiteral("Brak odpowiedzi z KR-4");
    services_.Beep();
    services_.ShowError(&window_, State() == WindowState::kWriting ? WithCutShortText(text) : text);
  }
  QCoreApplication::processEvents();
  MarkLoggedOut();
}

void SessionController::StatusPollDue() {
  if (!poll_.WantsRequest()) {
    return;
  }
  // Outside the tick, so that ticks keep counting during the status request's own wait.
  QMetaObject::invokeMethod(
      this, [this] { hook_.Run(nullptr, [this] { poll_.RunStatusRequest(); }); }, Qt::QueuedConnection);
}

void SessionController::Start() {
  port_.SetBaudRate(kBaudRate);
  for (QLineEdit* field : {c_.Temp, c_.Udc, c_.AC230}) {
    SetBackground(field, ButtonFace());
    field->clear();
  }
  ports_.Start();
  ShowState();
}

QString SessionController::LineSettings() { return QStringLiteral("%1 8N1").arg(kBaudRate); }

QString SessionController::LinkStateText() const {
  if (!port_.IsOpen() || !connected_) {
    return QStringLiteral("Rozłączony");
  }
  return LoggedIn() ? QStringLiteral("Zalogowany") : QStringLiteral("Połączony, niezalogowany");
}

void SessionController::PortLost(PortFault fault) {
  const QString portName = port_.PortName();
  // Told while the activity the loss cuts short still stands.
  const QString message = WithCutShortText(QString::fromStdString(PortLostText(fault, portName.toStdString())));
  link_.Interrupt();
  ShowDisconnected();
  MarkLoggedOut();
  // An adapter plugged back in comes back under the same name, so the lost port stays the
  // choice even while the system does not list it.
  ports_.HoldLostPort(portName);
  services_.Beep();
  services_.ShowError(&window_, message);
}

void SessionController::PortFailed(PortFault fault) {
  if (port_.IsOpen()) {
    // A port that failed or timed out a write is not trusted with the next one.
    port_.Close();
    PortLost(fault);
    return;
  }
  // Nothing went out only when the link wrote nothing since the activity under way began.
  const bool sent = cutShort_.isEmpty() ? !activities_.empty() && link_.BytesWritten() != activityBegan_
                                        : cutShortAfterSending_;
  const QString message =
      WithCutShortText(QStringLiteral("Port %1 jest zamknięty%2\n"
                                      "Naciśnij POŁĄCZ, aby otworzyć port i zalogować się.")
                           .arg(port_.PortName(),
                                sent ? QStringLiteral(".") : QStringLiteral(": nic nie wysłano do KR-4.")));
  link_.Interrupt();
  ShowDisconnected();
  MarkLoggedOut();
  services_.Beep();
  services_.ShowError(&window_, message);
}

void SessionController::WriteStraightToPort(const Bytes& frame) {
  port_.Write(frame);
  traffic_.RecordSent(frame);
}

void SessionController::CloseLine() {
  // The exchange on the stack below ends at its next pass or write instead of going on
  // unseen after the window has gone.
  link_.Interrupt();
  port_.Close();
}

void SessionController::ShowDisconnected() {
  connected_ = false;
  SetBackground(c_.Edit_status, field_colour::kRed);
  c_.Edit_status->setText(QStringLiteral("ROZŁĄCZONY"));
}

void SessionController::LogIn() {
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  if (c_.ComCombo->currentIndex() >= 0 && !port_.IsOpen()) {
    port_.Open();
  }
  if (!port_.IsOpen()) {
    return;
  }
  connected_ = true;
  SetBackground(c_.Edit_status, field_colour::kLime);
  c_.Edit_status->setText(QStringLiteral("POŁĄCZONY"));
  ShowState();
  port_.SetDtr(true);
  port_.SetRts(false);
  const LoginOutcome login = kr4::LogIn(link_, Utf8ToCp1250(c_.Edit_haslo->text().toStdString()).value_or(Bytes{}));
  if (login.result == LoginResult::kUnanswered) {
    return;  // an unanswered wait has told the operator; an empty reply logs nobody in
  }
  if (login.result == LoginResult::kAccepted) {
    for (const auto& begin : newSession_) {
      begin();
    }
    MarkLoggedIn();
    return;
  }
  services_.Beep();
  services_.ShowError(&window_, QStringLiteral("Błędne hasło"));
  QCoreApplication::processEvents();
}

void SessionController::LogOut() {
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  ShowDisconnected();
  MarkLoggedOut();
  if (kr4::LogOut(link_)) {
    services_.Beep();
    services_.ShowInformation(&window_, QStringLiteral("Wylogowano z KR-4"));
  }
}

void SessionController::MarkLoggedIn() {
  link_.ResetPollTick();
  poll_.SetLoggedIn(true);
  c_.Edit_logon->setText(QStringLiteral("ZALOGOWANY"));
  SetBackground(c_.Edit_logon, field_colour::kLime);
  ShowState();
}

void SessionController::MarkLoggedOut() {
  c_.Edit_logon->setText(QStringLiteral("WYLOGOWANY"));
  SetBackground(c_.Edit_logon, field_colour::kRed);
  poll_.SetLoggedIn(false);
  // The log comes only within a session; the other activities end with their own scope.
  std::erase_if(activities_, [](WindowState activity) {
    return activity == WindowState::kDownloading || activity == WindowState::kStoppingDownload;
  });
  ShowState();
  firmwareVersion_.clear();
  c_.TextWersja->setText(QStringLiteral("KR-4 v ..."));
  SetTextColour(c_.TextWersja, field_colour::kGrey);
  c_.TempBar->setPosition(0);
}

WindowState SessionController::State() const {
  if (!activities_.empty()) {
    return activities_.back();
  }
  if (!port_.IsOpen() || !connected_) {
    return WindowState::kDisconnected;
  }
  return LoggedIn() ? WindowState::kLoggedIn : WindowState::kConnected;
}

bool SessionController::InActivity(WindowState activity) const {
  return std::ranges::find(activities_, activity) != activities_.end();
}

void SessionController::BeginActivity(WindowState activity) {
  if (activities_.empty()) {
    activityBegan_ = link_.BytesWritten();
  }
  activities_.push_back(activity);
  ShowState();
}

void SessionController::EndActivity(WindowState activity) {
  const auto latest = std::ranges::find(activities_.rbegin(), activities_.rend(), activity);
  if (latest == activities_.rend()) {
    return;  // the session's end has ended it already
  }
  activities_.erase(std::next(latest).base());
  ShowState();
}

void SessionController::NoteCutShort(WindowState activity) {
  if (cutShort_.isEmpty()) {  // the innermost activity knows best how far it got
    cutShort_ = CutShortText(activity);
    cutShortAfterSending_ = link_.BytesWritten() != activityBegan_;
  }
}

QString SessionController::TakeCutShortText() {
  // Before the unwinding (a lost port tells at once) the activity is still under way.
  QString text = std::exchange(cutShort_, QString());
  return text.isEmpty() ? CutShortText(State()) : text;
}

QString SessionController::CutShortText(WindowState activity) const {
  if (const auto described = cutShortDescriptions_.find(activity); described != cutShortDescriptions_.end()) {
    return described->second();
  }
  return {};
}

QString SessionController::WithCutShortText(const QString& message) {
  const QString cutShort = TakeCutShortText();
  return cutShort.isEmpty() ? message : message + QLatin1Char('\n') + cutShort;
}

void SessionController::ApplyControls() { ApplyWindowState(c_, State(), !ports_.ChosenPort().isEmpty()); }

void SessionController::ShowState() {
  ApplyControls();
  const bool loggedIn = State() == WindowState::kLoggedIn;
  poll_.SetPollEnabled(loggedIn);
  c_.LabelSMS->clear();
  // A transfer shows its progress panel once its state has begun; whatever ended it, the
  // panel goes with it.
  c_.Panel_bar->hide();
  if (loggedIn) {
    c_.StatusBar->show();
    c_.StatusPanel->clear();
    c_.TempBar->setPosition(0);
    return;
  }
  // The live status shows only while the poll keeps it true.
  c_.StatusBar->hide();
  for (QLineEdit* field : {c_.Temp, c_.Udc, c_.AC230}) {
    SetBackground(field, ButtonFace());
    field->clear();
  }
  c_.BarRSSI->setPosition(0);
}

void SessionController::ShowFirmwareVersion(const Bytes& payload) {
  const auto version = FirmwareVersionFromLoginReply(payload);
  if (!version) {
    return;
  }
  firmwareVersion_ = QString::fromStdString(*version);
  c_.TextWersja->setText(firmwareVersion_);
  SetTextColour(c_.TextWersja, Qt::black);
}

void SessionController::ShowLiveStatus(const Bytes& payload) {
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
}

bool SessionController::ChangePassword(QWidget* dialog, const QString& password, const QString& repeated) {
  if (!link_.CanStartWaitedRequest()) {
    return false;
  }
  if (!IsValidNewPassword(password.toStdString())) {
    services_.Beep();
    services_.ShowError(dialog, FromUtf8(kInvalidNewPasswordMessage));
    return false;
  }
  if (repeated != password) {
    services_.Beep();
    services_.ShowError(dialog, FromUtf8(kRepeatedPasswordDiffersMessage));
    return false;
  }
  if (!ChangeAccessCode(link_, password.toStdString())) {
    return false;  // the wait has told the operator and logged out; the window stays open
  }
  c_.Edit_haslo->setText(password);
  services_.ShowInformation(dialog, FromUtf8(kPasswordChangedMessage));
  MarkLoggedIn();
  return true;
}

void SessionController::RestartController() {
  if (!services_.Ask(&window_,
                     QStringLiteral("Zrestartować KR-4?\nSterownik przerwie pracę na czas ponownego "
                                    "uruchomienia."))) {
    return;
  }
  kr4::RestartController(link_);
  ShowNote(QStringLiteral("Wysłano do KR-4 polecenie restartu."));
}

void SessionController::ZeroDailyCounters() {
  if (!services_.Ask(&window_, QStringLiteral("Wyzerować w KR-4 dzisiejsze liczniki SMS i połączeń?"))) {
    return;
  }
  kr4::ZeroDailyCounters(link_);
}

void SessionController::SetControllerClock() {
  const ClockTime time = localTime_();
  kr4::SetControllerClock(link_, time);
  const auto two = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); };
  ShowNote(QStringLiteral("Wysłano do KR-4 czas komputera: %1-%2-%3 %4:%5:%6.")
               .arg(time.year)
               .arg(two(time.month), two(time.day), two(time.hour), two(time.minute), two(time.second)));
}

void SessionController::RequestsNotSent(const std::vector<std::uint8_t>& codes) {
  QStringList names;
  for (const std::uint8_t code : codes) {
    names << FromUtf8(FrameTypeName(TrafficDirection::kSent, code));
  }
  ShowNote(QStringLiteral("Nie wysłano do KR-4: %1. KR-4 tego nie otrzymał.")
               .arg(names.join(QStringLiteral(", "))));
}

void SessionController::ShowNote(const QString& note) {
  if (auto* window = qobject_cast<QMainWindow*>(&window_)) {
    window->statusBar()->showMessage(note);
  }
}

}  // namespace kr4

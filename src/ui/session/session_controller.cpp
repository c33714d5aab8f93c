#include "ui/session/session_controller.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

#include "ui/session/box_operator.h"
#include "operations/outcome_texts.h"
#include "operations/session_cases.h"
#include "platform/serial/serial_port.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/background_colour.h"
#include "protocol/protocol.h"
#include "session/port_fault_text.h"
#include "session/status_text.h"
#include "text/cp1250.h"
#include "ui/common/field_colours.h"
#include "ui/common/utf8_text.h"
#include "ui/session/session_line.h"

namespace kr4 {

namespace {

constexpr int kBaudRate = 4800;

// The login's and the logout's outcomes in the window's boxes. The window beeps before each,
// the logout's "Wylogowano z KR-4" included, as it always has.
class SessionOperator : public BoxOperator {
 public:
  using BoxOperator::BoxOperator;

  void Tell(const std::string& text) override {
    services_.Beep();
    BoxOperator::Tell(text);
  }
};

}  // namespace

SessionController::SessionController(Environment environment)
    : window_(environment.window),
      c_(environment.controls),
      line_(environment.line),
      services_(environment.services),
      ports_(PortChooser::Environment{window_, c_.ports, line_.port(), environment.portSource, services_,
                                      environment.hook, [this] { return LoggedIn(); }}) {
  line_.HandleReplies(ReplyType::kLogin,
                      [this](std::uint8_t, const Bytes& payload) { TakeFirmwareVersion(payload); });
  line_.OnNoReply([this](std::uint8_t awaited) { NoReply(awaited); });
}

bool SessionController::LoggedIn() const { return line_.poll().LoggedIn(); }

bool SessionController::PollEnabled() const { return line_.poll().PollEnabled(); }

void SessionController::NoReply(std::uint8_t awaited) {
  // A lost status reply ends the session without a word: the fields going grey say it. A
  // write that falls silent says what the controller may now hold.
  if (awaited != request::kStatus) {
    const QString text = FromUtf8(kNoReplyText);
    services_.Beep();
    services_.ShowError(&window_, State() == WindowState::kWriting ? WithCutShortText(text) : text);
  }
  QCoreApplication::processEvents();
  MarkLoggedOut();
}

void SessionController::Start() {
  line_.port().SetBaudRate(kBaudRate);
  ports_.Start();
  ShowState();
}

QString SessionController::LineSettings() { return QStringLiteral("%1 8N1").arg(kBaudRate); }

QString SessionController::LinkStateText() const {
  if (!line_.port().IsOpen() || !connected_) {
    return QStringLiteral("Rozłączony");
  }
  return LoggedIn() ? QStringLiteral("Zalogowany") : QStringLiteral("Połączony, niezalogowany");
}

void SessionController::PortLost(const QString& text) {
  const QString portName = line_.port().PortName();
  // Told while the activity the loss cuts short still stands.
  const QString message = WithCutShortText(text);
  line_.link().Interrupt();
  ShowDisconnected();
  MarkLoggedOut();
  // An adapter plugged back in comes back under the same name, so the lost port stays the
  // choice even while the system does not list it.
  ports_.HoldLostPort(portName);
  services_.Beep();
  services_.ShowError(&window_, message);
}

void SessionController::PortFailed(PortFault fault) {
  SerialPort& port = line_.port();
  if (port.IsOpen()) {
    // A port that failed or timed out a write is not trusted with the next one.
    port.Close();
    PortLost(QString::fromStdString(PortLostText(fault, port.PortName().toStdString())));
    return;
  }
  // Nothing went out only when the link wrote nothing since the activity under way began.
  const bool sent = cutShort_.isEmpty() ? !activities_.empty() && line_.link().BytesWritten() != activityBegan_
                                        : cutShortAfterSending_;
  const QString message =
      WithCutShortText(QStringLiteral("Port %1 jest zamknięty%2\n"
                                      "Naciśnij POŁĄCZ, aby otworzyć port i zalogować się.")
                           .arg(port.PortName(),
                                sent ? QStringLiteral(".") : QStringLiteral(": nic nie wysłano do KR-4.")));
  line_.link().Interrupt();
  ShowDisconnected();
  MarkLoggedOut();
  services_.Beep();
  services_.ShowError(&window_, message);
}

void SessionController::ShowDisconnected() {
  connected_ = false;
  SetBackground(&c_.linkField, field_colour::kRed);
  c_.linkField.setText(QStringLiteral("ROZŁĄCZONY"));
}

void SessionController::LogIn() {
  Link& link = line_.link();
  SerialPort& port = line_.port();
  if (!link.CanStartWaitedRequest()) {
    return;
  }
  if (c_.ports.currentIndex() >= 0 && !port.IsOpen()) {
    port.Open();
  }
  if (!port.IsOpen()) {
    return;
  }
  connected_ = true;
  SetBackground(&c_.linkField, field_colour::kLime);
  c_.linkField.setText(QStringLiteral("POŁĄCZONY"));
  ShowState();
  port.SetDtr(true);
  port.SetRts(false);
  SessionOperator person(window_, services_);
  const LoginOutcome login = LogInToController(
      line_.line(), person, Utf8ToCp1250(c_.accessCode.text().toStdString()).value_or(Bytes{}));
  if (login.result == LoginResult::kUnanswered) {
    return;  // an unanswered wait has told the operator; an empty reply logs nobody in
  }
  if (login.result == LoginResult::kAccepted) {
    emit NewSession();
    MarkLoggedIn();
    return;
  }
  QCoreApplication::processEvents();  // the refusal has been told
}

void SessionController::LogOut() {
  if (!line_.link().CanStartWaitedRequest()) {
    return;
  }
  ShowDisconnected();
  MarkLoggedOut();
  SessionOperator person(window_, services_);
  LogOutOfController(line_.line(), person, LogoutReason::kOperator);
}

void SessionController::MarkLoggedIn() {
  line_.link().ResetPollTick();
  line_.poll().SetLoggedIn(true);
  c_.loginField.setText(QStringLiteral("ZALOGOWANY"));
  SetBackground(&c_.loginField, field_colour::kLime);
  ShowState();
}

void SessionController::MarkLoggedOut() {
  c_.loginField.setText(QStringLiteral("WYLOGOWANY"));
  SetBackground(&c_.loginField, field_colour::kRed);
  line_.poll().SetLoggedIn(false);
  line_.line().EndSession();  // the shared cases see the session as the window does
  // The log comes only within a session; the other activities end with their own scope.
  std::erase_if(activities_, [](WindowState activity) {
    return activity == WindowState::kDownloading || activity == WindowState::kStoppingDownload;
  });
  ShowState();
  firmwareVersion_.clear();
  emit SessionEnded();
}

WindowState SessionController::State() const {
  if (!activities_.empty()) {
    return activities_.back();
  }
  if (!line_.port().IsOpen() || !connected_) {
    return WindowState::kDisconnected;
  }
  return LoggedIn() ? WindowState::kLoggedIn : WindowState::kConnected;
}

bool SessionController::InActivity(WindowState activity) const {
  return std::ranges::find(activities_, activity) != activities_.end();
}

void SessionController::BeginActivity(WindowState activity) {
  if (activities_.empty()) {
    activityBegan_ = line_.link().BytesWritten();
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
    cutShortAfterSending_ = line_.link().BytesWritten() != activityBegan_;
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

void SessionController::ShowState() {
  const WindowState state = State();
  line_.poll().SetPollEnabled(state == WindowState::kLoggedIn);
  emit StateChanged(state);
}

void SessionController::TakeFirmwareVersion(const Bytes& payload) {
  const auto version = FirmwareVersionFromLoginReply(payload);
  if (!version) {
    return;
  }
  firmwareVersion_ = QString::fromStdString(*version);
  emit FirmwareVersionChanged(firmwareVersion_);
}

}  // namespace kr4

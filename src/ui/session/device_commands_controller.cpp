#include "ui/session/device_commands_controller.h"

#include <QLineEdit>
#include <QStatusBar>

#include "operations/controller_line.h"
#include "operations/device_cases.h"
#include "ui/session/box_operator.h"
#include "platform/services/ui_services.h"
#include "session/password_rules.h"
#include "ui/session/session_controller.h"

namespace kr4 {

namespace {

// The device cases' questions and outcomes in the window's boxes, over `parent`: the main
// window, or the new-password window while it is open.
class DeviceCommandsOperator : public BoxOperator {
 public:
  using BoxOperator::BoxOperator;

  bool Confirm(Question question, const std::string& /*detail*/) override {
    switch (question) {
      case Question::kRestart:
        return services_.Ask(&parent_, QStringLiteral("Zrestartować KR-4?\nSterownik przerwie pracę na czas "
                                                      "ponownego uruchomienia."));
      case Question::kZeroCounters:
        return services_.Ask(&parent_, QStringLiteral("Wyzerować w KR-4 dzisiejsze liczniki SMS i połączeń?"));
      default:
        return false;  // the device cases ask nothing else
    }
  }
};

}  // namespace

DeviceCommandsController::DeviceCommandsController(Environment environment)
    : window_(environment.window),
      statusLine_(environment.statusLine),
      accessCode_(environment.accessCode),
      line_(environment.line),
      session_(environment.session),
      services_(environment.services),
      localTime_(std::move(environment.localTime)) {}

bool DeviceCommandsController::ChangePassword(QWidget& dialog, const QString& password, const QString& repeated) {
  if (!line_.link().CanStartWaitedRequest()) {
    return false;
  }
  DeviceCommandsOperator person(dialog, services_);
  // Both checks before anything goes out, the code's own first, each told over the dialog.
  if (!IsValidNewPassword(password.toStdString())) {
    person.Warn(std::string(kInvalidNewPasswordMessage));
    return false;
  }
  if (repeated != password) {
    person.Warn(std::string(kRepeatedPasswordDiffersMessage));
    return false;
  }
  if (!ChangeAccessCodeOf(line_, person, password.toStdString())) {
    return false;  // the wait has told the operator and logged out; the window stays open
  }
  accessCode_.setText(password);
  session_.MarkLoggedIn();
  return true;
}

void DeviceCommandsController::RestartController() {
  DeviceCommandsOperator person(window_, services_);
  if (!RestartTheController(line_, person)) {
    return;
  }
  statusLine_.showMessage(QStringLiteral("Wysłano do KR-4 polecenie restartu."));
}

void DeviceCommandsController::ZeroDailyCounters() {
  DeviceCommandsOperator person(window_, services_);
  ZeroTheDailyCounters(line_, person);
}

void DeviceCommandsController::SetControllerClock() {
  const ClockTime time = SetTheControllerClock(line_, localTime_);
  const auto two = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); };
  statusLine_.showMessage(QStringLiteral("Wysłano do KR-4 czas komputera: %1-%2-%3 %4:%5:%6.")
                              .arg(time.year)
                              .arg(two(time.month), two(time.day), two(time.hour), two(time.minute),
                                   two(time.second)));
}

}  // namespace kr4

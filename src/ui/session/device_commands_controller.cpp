#include "ui/session/device_commands_controller.h"

#include <QLineEdit>
#include <QStatusBar>

#include "link/link.h"
#include "operations/device_commands.h"
#include "platform/services/ui_services.h"
#include "session/password_rules.h"
#include "ui/common/utf8_text.h"
#include "ui/session/session_controller.h"

namespace kr4 {

DeviceCommandsController::DeviceCommandsController(Environment environment)
    : window_(environment.window),
      statusLine_(environment.statusLine),
      accessCode_(environment.accessCode),
      link_(environment.link),
      session_(environment.session),
      services_(environment.services),
      localTime_(std::move(environment.localTime)) {}

bool DeviceCommandsController::ChangePassword(QWidget* dialog, const QString& password, const QString& repeated) {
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
  accessCode_.setText(password);
  services_.ShowInformation(dialog, FromUtf8(kPasswordChangedMessage));
  session_.MarkLoggedIn();
  return true;
}

void DeviceCommandsController::RestartController() {
  if (!services_.Ask(&window_,
                     QStringLiteral("Zrestartować KR-4?\nSterownik przerwie pracę na czas ponownego "
                                    "uruchomienia."))) {
    return;
  }
  kr4::RestartController(link_);
  statusLine_.showMessage(QStringLiteral("Wysłano do KR-4 polecenie restartu."));
}

void DeviceCommandsController::ZeroDailyCounters() {
  if (!services_.Ask(&window_, QStringLiteral("Wyzerować w KR-4 dzisiejsze liczniki SMS i połączeń?"))) {
    return;
  }
  kr4::ZeroDailyCounters(link_);
}

void DeviceCommandsController::SetControllerClock() {
  const ClockTime time = localTime_();
  kr4::SetControllerClock(link_, time);
  const auto two = [](int number) { return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')); };
  statusLine_.showMessage(QStringLiteral("Wysłano do KR-4 czas komputera: %1-%2-%3 %4:%5:%6.")
                              .arg(time.year)
                              .arg(two(time.month), two(time.day), two(time.hour), two(time.minute),
                                   two(time.second)));
}

}  // namespace kr4

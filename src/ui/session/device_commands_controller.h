#pragma once

#include <QString>
#include <functional>

#include "common/clock_time.h"

class QLineEdit;
class QStatusBar;
class QWidget;

namespace kr4 {

class ControllerLine;
class SessionController;
class UiServices;

// The commands to the controller itself: a new access code, a restart, today's counters
// zeroed and the computer's time set, each run by its shared device case. Each asks first
// where it cannot be undone, and says in the status line what went out when no reply
// confirms it.
class DeviceCommandsController {
 public:
  struct Environment {
    QWidget& window;
    QStatusBar& statusLine;
    QLineEdit& accessCode;  // Edit_haslo: takes the new code once the controller has it
    ControllerLine& line;
    SessionController& session;
    UiServices& services;
    std::function<ClockTime()> localTime;
  };

  explicit DeviceCommandsController(Environment environment);

  // The new-password window's "Zapisz": true once the controller has taken the code. A
  // refused code, or a repeat that differs from it, is told over `dialog`.
  bool ChangePassword(QWidget& dialog, const QString& password, const QString& repeated);
  void RestartController();
  void ZeroDailyCounters();
  void SetControllerClock();

 private:
  QWidget& window_;
  QStatusBar& statusLine_;
  QLineEdit& accessCode_;
  ControllerLine& line_;
  SessionController& session_;
  UiServices& services_;
  std::function<ClockTime()> localTime_;
};

}  // namespace kr4

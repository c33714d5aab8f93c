#pragma once

#include <QDialog>
#include <optional>

#include "ui/session/new_password_window_layout.h"
#include "ui/session/session_controller.h"

namespace kr4 {

class DeviceCommandsController;
class ExceptionHook;
class Link;

// The new-password window: created for every opening, so it always starts from the default
// access code. It holds the main window while it is open: no status poll, no command.
class NewPasswordWindow : public QDialog {
  Q_OBJECT

 public:
  NewPasswordWindow(QWidget& parent, DeviceCommandsController& commands, SessionController& session, Link& link,
                    ExceptionHook& hook);

  const NewPasswordWindowControls& controls() const { return c_; }

 protected:
  void done(int result) override;

 private:
  void SavePassword();
  void CancelPasswordChange();

  DeviceCommandsController& commands_;
  SessionController& session_;
  Link& link_;
  ExceptionHook& hook_;
  NewPasswordWindowControls c_;
  std::optional<ActivityHold> holdsMainWindow_;
};

}  // namespace kr4

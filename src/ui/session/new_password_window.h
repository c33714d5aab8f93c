#pragma once

#include <QDialog>

#include "ui/session/new_password_window_layout.h"

namespace kr4 {

class SessionController;

// The new-password window: created for every opening, so it always starts from the default
// access code; the status poll stays off while it is open.
class NewPasswordWindow : public QDialog {
  Q_OBJECT

 public:
  NewPasswordWindow(QWidget& parent, SessionController& session);

  const NewPasswordWindowControls& controls() const { return c_; }

 protected:
  void done(int result) override;

 private:
  void StopStatusPoll();
  void RestoreSessionControls();
  void SavePassword();
  void CancelPasswordChange();

  SessionController& session_;
  NewPasswordWindowControls c_;
};

}  // namespace kr4

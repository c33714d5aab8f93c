#include "ui/session/new_password_window.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/services/exception_hook.h"
#include "link/link.h"
#include "ui/session/device_commands_controller.h"

namespace kr4 {

NewPasswordWindow::NewPasswordWindow(QWidget& parent, DeviceCommandsController& commands,
                                     SessionController& session, Link& link, ExceptionHook& hook)
    : QDialog(&parent),
      commands_(commands),
      session_(session),
      link_(link),
      hook_(hook),
      c_(BuildNewPasswordWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFhaslo_nowe"));
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { hook_.Run(c_.Button1, [this] { SavePassword(); }); });
  connect(c_.Button2, &QPushButton::clicked, this,
          [this] { hook_.Run(c_.Button2, [this] { CancelPasswordChange(); }); });
  holdsMainWindow_.emplace(session_, WindowState::kInDialog);
}

void NewPasswordWindow::SavePassword() {
  if (commands_.ChangePassword(*this, c_.Edit_haslo_nowe->text(), c_.Edit_haslo_powtorz->text())) {
    accept();
  }
}

void NewPasswordWindow::CancelPasswordChange() { reject(); }

void NewPasswordWindow::done(int result) {
  // A close request while "Zapisz" waits would end the window under its own wait.
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  QDialog::done(result);
  // The main window shows the session as it stands: the port may have been lost meanwhile.
  hook_.Run(this, [this] { holdsMainWindow_.reset(); });
}

}  // namespace kr4

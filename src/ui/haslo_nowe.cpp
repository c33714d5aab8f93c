/*
 * Asks for a new password and hands it to the session, with polling switched off from construction
 * on. Button1 accepts only when ChangePassword returns true, otherwise the dialog stays open;
 * Button2 rejects. Both go through done(), which ends the dialog first and then runs FormClose.
 */
#include "ui/haslo_nowe.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/exception_hook.h"
#include "ui/session_controller.h"

namespace kr4 {

TFhaslo_nowe::TFhaslo_nowe(QWidget& parent, SessionController& session)
    : QDialog(&parent), session_(session), c_(BuildNewPasswordWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFhaslo_nowe"));
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { session_.hook().Run(c_.Button1, [this] { Button1Click(); }); });
  connect(c_.Button2, &QPushButton::clicked, this,
          [this] { session_.hook().Run(c_.Button2, [this] { Button2Click(); }); });
  FormCreate();
}

void TFhaslo_nowe::FormCreate() { session_.SetPollEnabled(false); }

void TFhaslo_nowe::Button1Click() {
  if (session_.ChangePassword(this, c_.Edit_haslo_nowe->text())) {
    accept();
  }
}

void TFhaslo_nowe::Button2Click() { reject(); }

void TFhaslo_nowe::done(int result) {
  // A close request while "Zapisz" waits would end the window under its own wait.
  if (!session_.link().CanStartWaitedRequest()) {
    return;
  }
  QDialog::done(result);
  // Escape and the title bar's close reach done() through reject(), so FormClose runs for them
  // too.
  session_.hook().Run(this, [this] { FormClose(); });
}

void TFhaslo_nowe::FormClose() { session_.ShowLoggedInControls(); }

}  // namespace kr4

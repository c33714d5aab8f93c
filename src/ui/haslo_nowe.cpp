#include "ui/haslo_nowe.h"

#include <QLineEdit>
#include <QPushButton>

#include "files/cp1250.h"
#include "session/password_rules.h"
#include "ui/GSM.h"

namespace kr4 {

TFhaslo_nowe::TFhaslo_nowe(TMain& main) : QDialog(&main), main_(main), c_(BuildNewPasswordWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFhaslo_nowe"));
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { main_.RunGuarded(c_.Button1, [this] { Button1Click(); }); });
  connect(c_.Button2, &QPushButton::clicked, this,
          [this] { main_.RunGuarded(c_.Button2, [this] { Button2Click(); }); });
  FormCreate();
}

void TFhaslo_nowe::FormCreate() { main_.link().SetPollEnabled(false); }

void TFhaslo_nowe::Button1Click() {
  Link& link = main_.link();
  if (!link.CanStartWaitedRequest()) {
    return;
  }
  const QString password = c_.Edit_haslo_nowe->text();
  if (!IsValidNewPassword(password.toStdString())) {
    main_.services().Beep();
    main_.services().ShowError(this, QString::fromUtf8(kInvalidNewPasswordMessage.data(),
                                                       static_cast<qsizetype>(kInvalidNewPasswordMessage.size())));
    return;
  }
  link.SendRequest(request::kNewPassword, AsciiBytes(password.toStdString()));
  if (!link.WaitForReply(kStandardWaitTicks, request::kNewPassword)) {
    return;  // the wait has told the operator and logged out; the window stays open
  }
  main_.controls().Edit_haslo->setText(password);
  main_.services().ShowInformation(this, QStringLiteral("Hasło zmienione"));
  main_.MarkLoggedIn();
  accept();
}

void TFhaslo_nowe::Button2Click() { reject(); }

void TFhaslo_nowe::done(int result) {
  // A close request while "Zapisz" waits would end the window under its own wait.
  if (!main_.link().CanStartWaitedRequest()) {
    return;
  }
  QDialog::done(result);
  main_.RunGuarded(this, [this] { FormClose(); });
}

void TFhaslo_nowe::FormClose() { main_.ShowLoggedInControls(); }

}  // namespace kr4

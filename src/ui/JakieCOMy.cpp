/*
 * Shows the session's ports in two parallel text views and refills both from a refreshed list at
 * each button press.
 */
#include "ui/JakieCOMy.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/exception_hook.h"
#include "ui/session_controller.h"

namespace kr4 {

TFormJakieCOM::TFormJakieCOM(QWidget& parent, SessionController& session)
    : QDialog(&parent), session_(session), c_(BuildPortListWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFormJakieCOM"));
  // Not modal, so show() returns at once and the other windows stay usable.
  setModal(false);
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { session_.hook().Run(c_.Button1, [this] { Button1Click(); }); });
}

void TFormJakieCOM::Button1Click() { ShowFreshList(); }

void TFormJakieCOM::ShowFreshList() {
  show();
  session_.RefreshPortList();
  ShowPorts(session_.portLists());
}

void TFormJakieCOM::ShowPorts(const PortLists& lists) {
  c_.PortyCom->clear();
  c_.DevCom->clear();
  // One index walks both lists up to the length of portNames, so deviceNames must be at least as
  // long.
  for (std::size_t i = 0; i < lists.portNames.size(); ++i) {
    c_.PortyCom->appendPlainText(QString::fromStdString(lists.portNames[i]));
    c_.DevCom->appendPlainText(QString::fromStdString(lists.deviceNames[i]));
  }
}

}  // namespace kr4

#include "ui/session/port_list_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/services/exception_hook.h"
#include "ui/session/session_controller.h"

namespace kr4 {

PortListWindow::PortListWindow(QWidget& parent, SessionController& session)
    : QDialog(&parent), session_(session), c_(BuildPortListWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFormJakieCOM"));
  setModal(false);
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { session_.hook().Run(c_.Button1, [this] { ShowFreshList(); }); });
}

void PortListWindow::ShowFreshList() {
  show();
  session_.RefreshPortList();
  ShowPorts(session_.portLists());
}

void PortListWindow::ShowPorts(const PortLists& lists) {
  c_.PortyCom->clear();
  c_.DevCom->clear();
  for (std::size_t i = 0; i < lists.portNames.size(); ++i) {
    c_.PortyCom->appendPlainText(QString::fromStdString(lists.portNames[i]));
    c_.DevCom->appendPlainText(QString::fromStdString(lists.deviceNames[i]));
  }
}

}  // namespace kr4

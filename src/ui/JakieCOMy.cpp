#include "ui/JakieCOMy.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/GSM.h"

namespace kr4 {

TFormJakieCOM::TFormJakieCOM(TMain& main) : QDialog(&main), main_(main), c_(BuildPortListWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFormJakieCOM"));
  setModal(false);
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { main_.RunGuarded(c_.Button1, [this] { Button1Click(); }); });
}

void TFormJakieCOM::Button1Click() { main_.ButtonCOMClick(); }

void TFormJakieCOM::ShowPorts(const PortLists& lists) {
  c_.PortyCom->clear();
  c_.DevCom->clear();
  for (std::size_t i = 0; i < lists.portNames.size(); ++i) {
    c_.PortyCom->appendPlainText(QString::fromStdString(lists.portNames[i]));
    c_.DevCom->appendPlainText(QString::fromStdString(lists.deviceNames[i]));
  }
}

}  // namespace kr4

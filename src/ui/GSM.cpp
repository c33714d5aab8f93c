#include "ui/GSM.h"

#include <QCloseEvent>
#include <QTextEdit>

#include "platform/serial_port.h"
#include "platform/ui_services.h"
#include "ui/Bootloader.h"
#include "ui/Info.h"
#include "ui/JakieCOMy.h"
#include "ui/haslo_nowe.h"

namespace kr4 {

TMain::TMain(Environment environment)
    : c_(BuildMainWindowLayout(*this)),
      hook_(environment.services, this),
      files_(environment.services, *this),
      session_(SessionController::Environment{*this, c_, environment.port, environment.portSource,
                                              environment.services, hook_, environment.localTime}),
      configuration_(session_, files_),
      history_(session_, files_, configuration_.backups()),
      firmware_(session_, files_, configuration_.backups()),
      formJakieCOM_(std::make_unique<TFormJakieCOM>(*this, session_)) {
  BindSession();
  BindConfiguration();
  BindHistory();
  // The port is the session's, but losing it also ends a download under way.
  connect(&environment.port, &SerialPort::Lost, this, [this, &port = environment.port](PortFault fault) {
    hook_.Run(&port, [this, fault] {
      history_.StopWatching();
      session_.PortLost(fault);
    });
  });
  hook_.Run(this, [this] { FormCreate(); });
}

TMain::~TMain() = default;

void TMain::FormCreate() {
  c_.trm->clear();
  configuration_.Start();
  session_.Start();
}

void TMain::ButtonCOMClick() { formJakieCOM_->ShowFreshList(); }

void TMain::Button_zmiana_haslaClick() {
  if (!session_.link().CanStartWaitedRequest()) {
    return;
  }
  session_.ShowIdleControls();
  TFhaslo_nowe window(*this, session_);
  window.exec();
}

void TMain::ButtonFirmwareClick() {
  // The update drives the link itself, so it never opens inside another exchange's wait.
  if (!session_.link().CanStartWaitedRequest()) {
    return;
  }
  session_.ShowIdleControls();
  TFboot window(*this, firmware_);
  window.exec();
}

void TMain::Oprogramie1Click() {
  TFInfo about(*this, session_.services(), hook_);
  about.exec();
}

std::optional<QString> TMain::QuestionBeforeClosing() const {
  if (std::optional<QString> question = history_.QuestionBeforeClosing()) {
    return question;
  }
  return configuration_.QuestionBeforeClosing();
}

void TMain::closeEvent(QCloseEvent* event) {
  if (const std::optional<QString> question = QuestionBeforeClosing()) {
    if (!session_.services().Ask(this, *question)) {
      event->ignore();
      return;
    }
    hook_.Run(this, [this] { CutRunningTransferShort(); });
  }
  formJakieCOM_->close();
  QMainWindow::closeEvent(event);
}

void TMain::CutRunningTransferShort() {
  history_.CutShort();
  session_.CloseLine();
}

}  // namespace kr4

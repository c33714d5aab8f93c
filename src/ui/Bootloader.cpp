/*
 * Runs the firmware update dialog. A chosen file is loaded through FirmwareController, the start
 * button hands this window to RunUpdate, and the transfer shows its progress and messages through
 * the FirmwareView methods. FormCreate and FormClose pair BeginUpdateWindow with EndUpdateWindow.
 * While a transfer runs, done only notes the request in closeRequested_, and the start button's
 * handler acts on it once the run is over.
 */
#include "ui/Bootloader.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

#include "platform/clamped_gauge.h"
#include "platform/exception_hook.h"
#include "platform/ui_services.h"
#include "ui/file_access.h"
#include "ui/firmware_controller.h"
#include "ui/session_controller.h"

namespace kr4 {

TFboot::TFboot(QWidget& parent, FirmwareController& firmware)
    : QDialog(&parent), firmware_(firmware), c_(BuildBootWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFboot"));
  ExceptionHook& hook = firmware_.session().hook();
  connect(c_.Button1, &QPushButton::clicked, this,
          [this, &hook] { hook.Run(c_.Button1, [this] { Button1Click(); }); });
  connect(c_.ButtonStart, &QPushButton::clicked, this, [this, &hook] {
    hook.Run(c_.ButtonStart, [this] { ButtonStartClick(); });
    // A transfer ended by an error leaves the window open, unless a close was asked for.
    if (closeRequested_) {
      // This reaches done again, which closes the window now that the transfer has ended.
      reject();
    }
  });
  hook.Run(this, [this] { FormCreate(); });
}

void TFboot::FormCreate() {
  c_.LabelNazwaPliku->clear();
  firmware_.BeginUpdateWindow();
}

void TFboot::Button1Click() {
  const FileDialogSetup setup{QString(), QString(), QStringLiteral("KR-4 firmware (*.kfw)"), QString()};
  const std::optional<QString> path =
      firmware_.files().ChooseOpenFile(this, QStringLiteral("firmwareOpen"), setup);
  if (!path) {
    return;
  }
  // Start stays off until the new image is accepted: a file that ChooseImage refuses leaves its
  // name on show but cannot be sent. Cancelling the dialog returns earlier and keeps the previous
  // choice.
  c_.ButtonStart->setEnabled(false);
  c_.LabelNazwaPliku->setText(QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath()));
  if (!firmware_.ChooseImage(this, *path)) {
    return;
  }
  c_.ButtonStart->setEnabled(true);
}

void TFboot::ButtonStartClick() {
  // Checked again here whatever the button's state: an image must be loaded, no transfer may be
  // running and the link must be free for a request.
  if (firmware_.Image().empty() || firmware_.Transferring() ||
      !firmware_.session().link().CanStartWaitedRequest()) {
    return;
  }
  SetChoiceEnabled(false);
  bool sent = false;
  {
    // The guard gives the buttons back even when RunUpdate throws, and its block ends before
    // accept closes the window.
    const auto choiceBack = qScopeGuard([this] { SetChoiceEnabled(true); });
    sent = firmware_.RunUpdate(*this);
  }
  // Stopped before anything was sent, the window stays for another try.
  if (sent) {
    accept();
  }
}

void TFboot::SetChoiceEnabled(bool enabled) {
  c_.Button1->setEnabled(enabled);
  c_.ButtonStart->setEnabled(enabled && !firmware_.Image().empty());
}

void TFboot::MarkLoggedOut() { firmware_.session().MarkLoggedOut(); }

void TFboot::Beep() { firmware_.session().services().Beep(); }

void TFboot::ShowWarningBox(const std::string& text) {
  firmware_.session().services().ShowWarning(this, QString::fromStdString(text));
}

void TFboot::ShowInfoBox(const std::string& text) {
  firmware_.session().services().ShowInformation(this, QString::fromStdString(text));
}

void TFboot::ShowErrorBox(const std::string& text) {
  // Unlike the warning and information boxes, this one has the session's main window as its
  // parent, not this dialog.
  firmware_.session().services().ShowError(&firmware_.session().window(), QString::fromStdString(text));
}

void TFboot::ShowProgressBar() { c_.BarBoot->show(); }

void TFboot::SetProgress(int percent) { c_.BarBoot->setPosition(percent); }

void TFboot::done(int result) {
  if (firmware_.Transferring()) {
    closeRequested_ = true;
    return;
  }
  // Cleared so that the start button's handler, running on after accept has closed the window,
  // does not reject it a second time.
  closeRequested_ = false;
  // The dialog is closed first; EndUpdateWindow follows through the hook.
  QDialog::done(result);
  firmware_.session().hook().Run(this, [this] { FormClose(); });
}

void TFboot::FormClose() { firmware_.EndUpdateWindow(); }

}  // namespace kr4

/*
 * Runs the firmware update dialog: a file is chosen and checked, the update is started, and
 * progress and messages are shown as the transfer reports them. The image and the transfer state
 * belong to FirmwareController; the window reads them to decide which buttons work and whether it
 * may close. Opening takes a hold on the main window and closing releases it, so the two calls
 * have to stay paired.
 */
#include "ui/firmware/firmware_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <optional>

#include "platform/services/exception_hook.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/clamped_gauge.h"
#include "ui/common/file_access.h"
#include "ui/firmware/firmware_controller.h"
#include "ui/firmware/image_size_text.h"

namespace kr4 {

FirmwareWindow::FirmwareWindow(QWidget& parent, FirmwareController& firmware, UiServices& services,
                               ExceptionHook& hook, FileAccess& files)
    : QDialog(&parent),
      firmware_(firmware),
      services_(services),
      hook_(hook),
      files_(files),
      c_(BuildFirmwareWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFboot"));
  connect(c_.Button1, &QPushButton::clicked, this,
          [this] { hook_.Run(c_.Button1, [this] { ChooseFirmwareFile(); }); });
  connect(c_.ButtonStart, &QPushButton::clicked, this, [this] {
    hook_.Run(c_.ButtonStart, [this] { StartFirmwareUpdate(); });
    // A transfer ended by an error leaves the window open, unless a close was asked for.
    if (closeRequested_) {
      // The transfer is over by now, so done() lets the window close. After a sent update accept()
      // has already cleared closeRequested_, and this is skipped.
      reject();
    }
  });
  hook_.Run(this, [this] { PrepareUpdate(); });
}

void FirmwareWindow::PrepareUpdate() {
  c_.LabelNazwaPliku->clear();
  // The version the login gave: the firmware the update is about to replace.
  const QString& version = firmware_.FirmwareVersion();
  c_.LabelWersja->setText(version.isEmpty() ? QStringLiteral("nieznana") : version);
  // This hold lasts until LogOutAfterUpdate, which done() runs once the window really closes.
  firmware_.BeginUpdateWindow();
}

void FirmwareWindow::ChooseFirmwareFile() {
  const FileDialogSetup setup{QString(), QString(), QStringLiteral("KR-4 firmware (*.kfw)"), QString()};
  const std::optional<QString> path =
      files_.ChooseOpenFile(this, QStringLiteral("firmwareOpen"), setup);
  // Cancelling the file dialog keeps the earlier image and the state of the start button.
  if (!path) {
    return;
  }
  // Switched off before the check because ChooseImage drops the previous image first: a rejected
  // file leaves nothing to send, though its name and size stay on show.
  c_.ButtonStart->setEnabled(false);
  const QFileInfo file(*path);
  c_.LabelNazwaPliku->setText(QDir::toNativeSeparators(file.absoluteFilePath()));
  c_.LabelRozmiar->setText(ImageSizeText(file.size()));
  if (!firmware_.ChooseImage(this, *path)) {
    return;
  }
  c_.ButtonStart->setEnabled(true);
}

void FirmwareWindow::StartFirmwareUpdate() {
  if (firmware_.Image().empty() || firmware_.Transferring() ||
      !firmware_.LineFree()) {
    return;
  }
  SetChoiceEnabled(false);
  bool sent = false;
  {
    // The guard gives the buttons back even when RunUpdate throws, and its block ends before
    // accept() can close the window.
    const auto choiceBack = qScopeGuard([this] { SetChoiceEnabled(true); });
    // The window serves both as the parent for the warning and as the view of the progress. The
    // result is also true for an update that failed, so the window closes then too.
    sent = firmware_.RunUpdate(*this, *this);
  }
  // Stopped before anything was sent, the window stays for another try.
  if (sent) {
    accept();
  }
}

void FirmwareWindow::SetChoiceEnabled(bool enabled) {
  c_.Button1->setEnabled(enabled);
  // With no image loaded, enabling the choice brings back only the file button.
  c_.ButtonStart->setEnabled(enabled && !firmware_.Image().empty());
}

void FirmwareWindow::MarkLoggedOut() { firmware_.EndSessionForUpdate(); }

void FirmwareWindow::RestartSent() { firmware_.RestartSent(); }

void FirmwareWindow::Beep() { services_.Beep(); }

void FirmwareWindow::ShowInfoBox(const std::string& text) {
  services_.ShowInformation(this, QString::fromStdString(text));
}

void FirmwareWindow::ShowErrorBox(const std::string& text) {
  services_.ShowError(parentWidget(), QString::fromStdString(text));
}

void FirmwareWindow::ShowProgressBar() { c_.BarBoot->show(); }

void FirmwareWindow::SetProgress(int percent) { c_.BarBoot->setPosition(percent); }

// During a transfer a close is only noted, and the start button's handler carries it out
// afterwards. Otherwise the session is ended whatever the result, even if nothing was sent.
void FirmwareWindow::done(int result) {
  if (firmware_.Transferring()) {
    closeRequested_ = true;
    return;
  }
  closeRequested_ = false;
  QDialog::done(result);
  hook_.Run(this, [this] { LogOutAfterUpdate(); });
}

void FirmwareWindow::LogOutAfterUpdate() { firmware_.EndUpdateWindow(); }

}  // namespace kr4

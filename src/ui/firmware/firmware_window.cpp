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
#include "ui/session/session_controller.h"

namespace kr4 {

FirmwareWindow::FirmwareWindow(QWidget& parent, FirmwareController& firmware)
    : QDialog(&parent), firmware_(firmware), c_(BuildFirmwareWindowLayout(*this)) {
  setObjectName(QStringLiteral("TFboot"));
  ExceptionHook& hook = firmware_.session().hook();
  connect(c_.Button1, &QPushButton::clicked, this,
          [this, &hook] { hook.Run(c_.Button1, [this] { ChooseFirmwareFile(); }); });
  connect(c_.ButtonStart, &QPushButton::clicked, this, [this, &hook] {
    hook.Run(c_.ButtonStart, [this] { StartFirmwareUpdate(); });
    // A transfer ended by an error leaves the window open, unless a close was asked for.
    if (closeRequested_) {
      reject();
    }
  });
  hook.Run(this, [this] { PrepareUpdate(); });
}

void FirmwareWindow::PrepareUpdate() {
  c_.LabelNazwaPliku->clear();
  // The version the login gave: the firmware the update is about to replace.
  const QString& version = firmware_.session().FirmwareVersion();
  c_.LabelWersja->setText(version.isEmpty() ? QStringLiteral("nieznana") : version);
  firmware_.BeginUpdateWindow();
}

void FirmwareWindow::ChooseFirmwareFile() {
  const FileDialogSetup setup{QString(), QString(), QStringLiteral("KR-4 firmware (*.kfw)"), QString()};
  const std::optional<QString> path =
      firmware_.files().ChooseOpenFile(this, QStringLiteral("firmwareOpen"), setup);
  if (!path) {
    return;
  }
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
      !firmware_.session().link().CanStartWaitedRequest()) {
    return;
  }
  SetChoiceEnabled(false);
  bool sent = false;
  {
    const auto choiceBack = qScopeGuard([this] { SetChoiceEnabled(true); });
    sent = firmware_.RunUpdate(*this, *this);
  }
  // Stopped before anything was sent, the window stays for another try.
  if (sent) {
    accept();
  }
}

void FirmwareWindow::SetChoiceEnabled(bool enabled) {
  c_.Button1->setEnabled(enabled);
  c_.ButtonStart->setEnabled(enabled && !firmware_.Image().empty());
}

void FirmwareWindow::MarkLoggedOut() { firmware_.EndSessionForUpdate(); }

void FirmwareWindow::RestartSent() { firmware_.RestartSent(); }

void FirmwareWindow::Beep() { firmware_.session().services().Beep(); }

void FirmwareWindow::ShowInfoBox(const std::string& text) {
  firmware_.session().services().ShowInformation(this, QString::fromStdString(text));
}

void FirmwareWindow::ShowErrorBox(const std::string& text) {
  firmware_.session().services().ShowError(&firmware_.session().window(), QString::fromStdString(text));
}

void FirmwareWindow::ShowProgressBar() { c_.BarBoot->show(); }

void FirmwareWindow::SetProgress(int percent) { c_.BarBoot->setPosition(percent); }

void FirmwareWindow::done(int result) {
  if (firmware_.Transferring()) {
    closeRequested_ = true;
    return;
  }
  closeRequested_ = false;
  QDialog::done(result);
  firmware_.session().hook().Run(this, [this] { LogOutAfterUpdate(); });
}

void FirmwareWindow::LogOutAfterUpdate() { firmware_.EndUpdateWindow(); }

}  // namespace kr4

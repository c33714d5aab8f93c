#include "ui/firmware/firmware_controller.h"

#include <QScopeGuard>

#include "files/file_image.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "link/link.h"
#include "platform/services/ui_services.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_backups.h"
#include "ui/session/session_controller.h"

namespace kr4 {

namespace {

const QString kPowerWarning = QStringLiteral("NIE WYŁĄCZAJ KR-4 Z ZASILANIA");

}  // namespace

FirmwareController::FirmwareController(Environment environment)
    : session_(environment.session),
      link_(environment.link),
      services_(environment.services),
      files_(environment.files),
      backups_(environment.backups) {
  session_.DescribeCutShort(WindowState::kUpdatingFirmware, [this] {
    const QString cutShort = QStringLiteral("Przerwano aktualizację oprogramowania KR-4.");
    return restartSent_ ? cutShort + QLatin1Char('\n') + FromUtf8(kWaitingInBootloaderText) : cutShort;
  });
}

bool FirmwareController::LineFree() const { return link_.CanStartWaitedRequest(); }

void FirmwareController::BeginUpdateWindow() { updateWindow_.emplace(session_, WindowState::kInDialog); }

void FirmwareController::EndUpdateWindow() {
  updateWindow_.reset();
  restartSent_ = false;
  session_.MarkLoggedOut();
}

void FirmwareController::EndSessionForUpdate() { session_.MarkLoggedOut(); }

void FirmwareController::RestartSent() { restartSent_ = true; }

bool FirmwareController::ChooseImage(QWidget* dialog, const QString& path) {
  image_.clear();
  if (!files_.LoadAndCheckFile(path, kFirmwareMagic)) {
    return false;
  }
  // A file that passes the check may still hold no data byte to send.
  if (!FirmwareImageSizeAcceptable(files_.FileImage().size())) {
    services_.ShowError(dialog, FromUtf8(kWrongFormatMessage));
    return false;
  }
  image_ = files_.FileImage();
  return true;
}

bool FirmwareController::RunUpdate(QWidget& dialog, FirmwareView& view) {
  if (image_.empty() || transferring_ || !link_.CanStartWaitedRequest()) {
    return false;
  }
  // Asked before the backup, so that "Anuluj" leaves the controller untouched, reads included.
  services_.Beep();
  if (!services_.ConfirmWarning(&dialog, kPowerWarning)) {
    return false;
  }
  // From the backup on: a close of the update window waits for the end.
  transferring_ = true;
  const ActivityHold updating(session_, WindowState::kUpdatingFirmware);
  const auto done = qScopeGuard([this] { transferring_ = false; });
  if (!backups_.SaveBefore(BackupOperation::kFirmwareUpdate)) {
    return false;
  }
  if (!link_.CanStartWaitedRequest()) {
    return false;
  }
  FirmwareTransfer transfer(link_, view);
  transfer.Run(image_);
  return true;
}

}  // namespace kr4

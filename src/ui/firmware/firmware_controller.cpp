#include "ui/firmware/firmware_controller.h"

#include <QScopeGuard>

#include "files/file_image.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "platform/services/ui_services.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_backups.h"
#include "ui/session/session_controller.h"

namespace kr4 {

namespace {

const QString kPowerWarning = QStringLiteral("NIE WYŁĄCZAJ KR-4 Z ZASILANIA");

}  // namespace

FirmwareController::FirmwareController(SessionController& session, FileAccess& files,
                                       ConfigurationBackups& backups)
    : session_(session), files_(files), backups_(backups) {
  session_.DescribeCutShort(WindowState::kUpdatingFirmware, [this] {
    const QString cutShort = QStringLiteral("Przerwano aktualizację oprogramowania KR-4.");
    return restartSent_ ? cutShort + QLatin1Char('\n') + FromUtf8(kWaitingInBootloaderText) : cutShort;
  });
}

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
    session_.services().ShowError(dialog, FromUtf8(kWrongFormatMessage));
    return false;
  }
  image_ = files_.FileImage();
  return true;
}

bool FirmwareController::RunUpdate(QWidget& dialog, FirmwareView& view) {
  if (image_.empty() || transferring_ || !session_.link().CanStartWaitedRequest()) {
    return false;
  }
  // Asked before the backup, so that "Anuluj" leaves the controller untouched, reads included.
  session_.services().Beep();
  if (!session_.services().ConfirmWarning(&dialog, kPowerWarning)) {
    return false;
  }
  // From the backup on: a close of the update window waits for the end.
  transferring_ = true;
  const ActivityHold updating(session_, WindowState::kUpdatingFirmware);
  const auto done = qScopeGuard([this] { transferring_ = false; });
  if (!backups_.SaveBefore(BackupOperation::kFirmwareUpdate)) {
    return false;
  }
  if (!session_.link().CanStartWaitedRequest()) {
    return false;
  }
  FirmwareTransfer transfer(session_.link(), view);
  transfer.Run(image_);
  return true;
}

}  // namespace kr4

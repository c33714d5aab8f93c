/*
 * Holds the one image that may be sent and guards its transfer: ChooseImage fills it through the
 * shared file loader, RunUpdate sends it, and the two window calls stop the polling before and log
 * the session out after.
 */
#include "ui/firmware_controller.h"

#include <QScopeGuard>

#include "files/file_image.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "platform/ui_services.h"
#include "ui/file_access.h"
#include "ui/session_controller.h"
#include "ui/utf8_text.h"

namespace kr4 {

FirmwareController::FirmwareController(SessionController& session, FileAccess& files)
    : session_(session), files_(files) {}

void FirmwareController::BeginUpdateWindow() { session_.SetPollEnabled(false); }

void FirmwareController::EndUpdateWindow() {
  session_.ShowIdleControls();
  session_.MarkLoggedOut();
}

bool FirmwareController::ChooseImage(QWidget* dialog, const QString& path) {
  // Emptied first, so a refused file cannot leave the previous image ready to send.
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

void FirmwareController::RunUpdate(FirmwareView& view) {
  if (image_.empty() || transferring_ || !session_.link().CanStartWaitedRequest()) {
    return;
  }
  transferring_ = true;
  // Declared before the transfer, so the flag falls only after the transfer object is gone, also
  // when Run throws.
  const auto done = qScopeGuard([this] { transferring_ = false; });
  FirmwareTransfer transfer(session_.link(), view);
  transfer.Run(image_);
}

}  // namespace kr4

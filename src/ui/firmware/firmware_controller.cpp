#include "ui/firmware/firmware_controller.h"

#include "files/file_image.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "link/link.h"
#include "operations/firmware_update.h"
#include "platform/services/ui_services.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_operator.h"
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
      configuration_(environment.configuration) {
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

// The update's warning over its own window beside the configuration's questions (the backup
// read, going on without one). From the operator's yes on, a close of the update window waits
// for the end and the main window holds the update's state.
class FirmwareController::UpdateOperator : public ConfigurationController::WindowOperator {
 public:
  UpdateOperator(FirmwareController& firmware, QWidget& dialog)
      : WindowOperator(firmware.configuration_), firmware_(firmware), dialog_(dialog) {}
  ~UpdateOperator() override { firmware_.transferring_ = false; }
  UpdateOperator(const UpdateOperator&) = delete;
  UpdateOperator& operator=(const UpdateOperator&) = delete;

  bool Confirm(Question question, const std::string& detail) override {
    if (question != Question::kUpdateFirmware) {
      return WindowOperator::Confirm(question, detail);
    }
    services_.Beep();
    if (!services_.ConfirmWarning(&dialog_, kPowerWarning)) {
      return false;
    }
    firmware_.transferring_ = true;
    updating_.emplace(session(), WindowState::kUpdatingFirmware);
    return true;
  }

 private:
  FirmwareController& firmware_;
  QWidget& dialog_;
  std::optional<ActivityHold> updating_;
};

bool FirmwareController::RunUpdate(QWidget& dialog, FirmwareView& view) {
  if (image_.empty() || transferring_ || !link_.CanStartWaitedRequest()) {
    return false;
  }
  UpdateOperator person(*this, dialog);
  ConfigurationWork work = configuration_.Work(person);
  // A controller waiting in its bootloader has no configuration to read: the backup's
  // question then says that nothing could be read, as for any controller not logged in.
  std::string noBackup;
  const UpdateEnd end = UpdateFirmware(work, view, image_, true, noBackup);
  return end == UpdateEnd::kDelivered || end == UpdateEnd::kFailed;
}

}  // namespace kr4

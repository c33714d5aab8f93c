#include "operations/firmware_update.h"

#include "firmware/firmware_transfer.h"

namespace kr4 {

UpdateEnd UpdateFirmware(ConfigurationWork& work, FirmwareView& view, const Bytes& image, bool backUp,
                         std::string& failure) {
  failure.clear();
  // Asked before the backup, so that a no leaves the controller untouched, reads included.
  if (!work.person.Confirm(Question::kUpdateFirmware, {})) {
    return UpdateEnd::kDeclined;
  }
  if (backUp && !KeepBackupBefore(work, BackupOperation::kFirmwareUpdate, failure)) {
    return failure.empty() ? UpdateEnd::kCutShort : UpdateEnd::kNoBackup;
  }
  if (!work.line.link().CanStartWaitedRequest()) {
    return UpdateEnd::kCutShort;
  }
  work.line.EndSession();
  FirmwareTransfer transfer(work.line.link(), view);
  return transfer.Run(image) ? UpdateEnd::kDelivered : UpdateEnd::kFailed;
}

}  // namespace kr4

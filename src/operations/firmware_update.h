#pragma once

#include <string>

#include "common/bytes.h"
#include "firmware/firmware_view.h"
#include "operations/configuration_cases.h"

namespace kr4 {

enum class UpdateEnd {
  kDeclined,   // the operator said no: nothing was sent
  kNoBackup,   // no backup, and no going on without one: nothing of the image was sent
  kCutShort,   // the line failed under the backup's read, or the session had ended
  kFailed,     // the transfer failed; the view has shown why
  kDelivered,  // every block acknowledged and the end sent
};

// The firmware update: the question, a backup of the configuration (`backUp` is false for a
// controller waiting in its bootloader, which has none), and the transfer of the checked
// image, shown through `view`. The controller restarts into its bootloader: the line's
// session ends. `failure` says why no backup was taken (kNoBackup).
UpdateEnd UpdateFirmware(ConfigurationWork& work, FirmwareView& view, const Bytes& image, bool backUp,
                         std::string& failure);

}  // namespace kr4

#include "ui/Bootloader.h"
#include "ui/GSM.h"

namespace kr4 {

void TMain::ButtonFirmwareClick() {
  // The update drives the link itself, so it never opens inside another exchange's wait.
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  ShowIdleControls();
  TFboot window(*this);
  window.exec();
}

}  // namespace kr4

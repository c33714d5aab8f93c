#pragma once

#include <cstddef>

#include "common/bytes.h"
#include "firmware/firmware_view.h"
#include "link/link.h"

namespace kr4 {

// Said after every failure once the restart request may have gone out: the controller may
// then run nothing but its bootloader, which takes a new update without a login.
inline constexpr const char* kWaitingInBootloaderText =
    "KR-4 może czekać w programie ładującym: nie wyłączaj go z zasilania i uruchom aktualizację "
    "ponownie (logowanie nie jest potrzebne).";

// Sends a firmware image to the controller's bootloader: restart request "B", 128-byte blocks
// each acknowledged by a lone "!", resends from one allowance for the whole transfer, and the
// end request "K". Runs on the UI thread; its fixed pauses block it. The operator has been
// warned and has said OK before it runs.
class FirmwareTransfer {
 public:
  FirmwareTransfer(Link& link, FirmwareView& view);
  FirmwareTransfer(const FirmwareTransfer&) = delete;
  FirmwareTransfer& operator=(const FirmwareTransfer&) = delete;

  // Runs the whole update of image (the whole file, magic and checksum included). True when
  // every block was acknowledged and the end request was sent. Throws std::invalid_argument,
  // before anything is sent, for an image of unacceptable size; PortError from a write ends
  // the transfer where it happens.
  bool Run(const Bytes& image);

 private:
  // Waits for the acknowledgement of the block just sent, resending it while the allowance
  // lasts; `writes` counts the block's writes. False when the allowance is used up and the
  // failure has been shown.
  bool AwaitAcknowledgement(const Bytes& payload, int& writes);
  // After an acknowledged block written `unanswered` more times than answered: waits for
  // those answers, so none of them is taken for the next block's.
  void TakeLateAcknowledgements(int unanswered);

  Link& link_;
  FirmwareView& view_;
  int resendsLeft_ = 0;
};

}  // namespace kr4

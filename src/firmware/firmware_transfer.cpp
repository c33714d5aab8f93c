#include "firmware/firmware_transfer.h"

#include <stdexcept>
#include <string>

#include "firmware/firmware_image.h"
#include "protocol/protocol.h"

namespace kr4 {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kBootloaderStart{2000};
constexpr milliseconds kPauseBeforeEnd{2000};
constexpr milliseconds kPauseBeforeClose{1000};
constexpr milliseconds kAckWait{1000};
constexpr int kResendAllowance = 2;
const char* const kNoAckText = "Brak odpowiedzi z KERT, aktualizacja nieudana";
const char* const kDoneText = "Aktualizacja zakonczona";

}  // namespace

FirmwareTransfer::FirmwareTransfer(Link& link, FirmwareView& view) : link_(link), view_(view) {}

bool FirmwareTransfer::Run(const Bytes& image) {
  if (!FirmwareImageSizeAcceptable(image.size())) {
    throw std::invalid_argument("firmware image of " + std::to_string(image.size()) + " bytes");
  }
  view_.MarkLoggedOut();
  view_.ShowProgressBar();

  link_.SendRequest(request::kRestart, Bytes{payload::kRestart});
  view_.RestartSent();
  link_.Pause(kBootloaderStart);  // the bootloader needs this long after the restart

  resendsLeft_ = kResendAllowance;
  bool acknowledged = true;
  const std::size_t blocks = FirmwareBlockCount(image.size());
  for (std::size_t block = 0; block < blocks && acknowledged; ++block) {
    const Bytes payload = BuildFirmwareBlockPayload(image, block);
    link_.SendRequest(request::kFirmwareBlock, payload);
    int writes = 1;
    acknowledged = AwaitAcknowledgement(payload, writes);
    link_.ForgetBootAck();
    if (acknowledged) {
      TakeLateAcknowledgements(writes - 1);
    }
    view_.SetProgress(FirmwareProgress(FirmwareDataIndexAfter(image.size(), block), image.size()));
    link_.HandlePendingEvents();
  }

  if (acknowledged) {
    view_.SetProgress(100);
    link_.Pause(kPauseBeforeEnd);
    link_.SendRequest(request::kFirmwareEnd, Bytes{payload::kFirmwareEnd});
    view_.ShowInfoBox(kDoneText);
  }
  link_.Pause(kPauseBeforeClose);
  return acknowledged;
}

bool FirmwareTransfer::AwaitAcknowledgement(const Bytes& payload, int& writes) {
  while (!link_.AwaitBootAck(kAckWait)) {
    if (resendsLeft_ == 0) {
      view_.Beep();
      view_.ShowErrorBox(std::string(kNoAckText) + "\n" + kWaitingInBootloaderText);
      link_.HandlePendingEvents();
      return false;
    }
    --resendsLeft_;
    link_.SendRequest(request::kFirmwareBlock, payload);
    ++writes;
    link_.HandlePendingEvents();
  }
  return true;
}

void FirmwareTransfer::TakeLateAcknowledgements(int unanswered) {
  // A "!" carries no block number: an answer to an earlier write of this block that comes
  // after the block's acknowledgement would pass for the next block's. Each write of the
  // block may still be answered within a try's wait, so those answers are taken here.
  for (; unanswered > 0; --unanswered) {
    if (!link_.AwaitBootAck(kAckWait)) {
      return;  // that write's answer was lost, not late
    }
    link_.ForgetBootAck();
  }
}

}  // namespace kr4

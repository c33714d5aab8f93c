/*
 * Drives the update over the link: the restart, a wait, the blocks in order, then the end request.
 * Run sends each block and leaves the waiting and resending to AwaitAcknowledgement. Both share
 * resendsLeft_, and the first block that stays unacknowledged ends the loop and skips the end
 * request.
 */
#include "firmware/firmware_transfer.h"

#include <stdexcept>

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
  link_.Pause(kBootloaderStart);  // the bootloader needs this long after the restart

  // Set once per run and not per block, so a resend spent on an early block is missing for the
  // later ones.
  resendsLeft_ = kResendAllowance;
  bool acknowledged = true;
  const std::size_t blocks = FirmwareBlockCount(image.size());
  for (std::size_t block = 0; block < blocks && acknowledged; ++block) {
    const Bytes payload = BuildFirmwareBlockPayload(image, block);
    link_.SendRequest(request::kFirmwareBlock, payload);
    acknowledged = AwaitAcknowledgement(payload);
    link_.ForgetBootAck();
    view_.SetProgress(FirmwareProgress(FirmwareDataIndexAfter(image.size(), block), image.size()));
    link_.HandlePendingEvents();
  }

  if (acknowledged) {
    // Block progress stops short of 100 because it divides data bytes by the whole file size: 257
    // of 261 gives 98.
    view_.SetProgress(100);
    link_.Pause(kPauseBeforeEnd);
    link_.SendRequest(request::kFirmwareEnd, Bytes{payload::kFirmwareEnd});
    view_.ShowInfoBox(kDoneText);
  }
  link_.Pause(kPauseBeforeClose);
  return acknowledged;
}

bool FirmwareTransfer::AwaitAcknowledgement(const Bytes& payload) {
  // With both resends left, a block that gets no answer is sent three times, each followed by a
  // wait of 1000 ms; with none left, the first failed wait gives up.
  while (!link_.AwaitBootAck(kAckWait)) {
    if (resendsLeft_ == 0) {
      view_.Beep();
      view_.ShowErrorBox(kNoAckText);
      link_.HandlePendingEvents();
      return false;
    }
    --resendsLeft_;
    link_.SendRequest(request::kFirmwareBlock, payload);
    link_.HandlePendingEvents();
  }
  return true;
}

}  // namespace kr4

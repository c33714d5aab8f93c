#include "firmware/firmware_transfer.h"

#include <stdexcept>

#include "firmware/firmware_image.h"

namespace kr4 {

namespace {

constexpr int kBootloaderStartMs = 2000;
constexpr int kPauseBeforeEndMs = 2000;
constexpr int kPauseBeforeCloseMs = 1000;
constexpr int kResendAllowance = 2;
constexpr std::uint16_t kAckWaitTicks = 10;
constexpr std::uint8_t kAck = '!';
constexpr std::uint8_t kAckTaken = ',';
const char* const kWarningText = "NIE WYŁĄCZAJ KR-4 Z ZASILANIA";
const char* const kNoAckText = "Brak odpowiedzi z KERT, aktualizacja nieudana";
const char* const kDoneText = "Aktualizacja zakonczona";

}  // namespace

FirmwareTransfer::FirmwareTransfer(Link& link, LinkHost& host, FirmwareView& view)
    : link_(link), host_(host), view_(view) {}

bool FirmwareTransfer::Run(const Bytes& image) {
  if (!FirmwareImageSizeAcceptable(image.size())) {
    throw std::invalid_argument("firmware image of " + std::to_string(image.size()) + " bytes");
  }
  host_.MarkLoggedOut();
  host_.Beep();
  view_.ShowWarningBox(kWarningText);
  view_.ShowProgressBar();

  link_.SendRequest(request::kRestart, AsciiBytes("B"));
  host_.Sleep(kBootloaderStartMs);  // the bootloader needs this long after the restart

  resendsLeft_ = kResendAllowance;
  bool acknowledged = true;
  const std::size_t blocks = FirmwareBlockCount(image.size());
  for (std::size_t block = 0; block < blocks && acknowledged; ++block) {
    const Bytes payload = BuildFirmwareBlockPayload(image, block);
    link_.SendRequest(request::kFirmwareBlock, payload);
    link_.SetReplyCountdown(kAckWaitTicks);
    acknowledged = AwaitAcknowledgement(payload);
    link_.SetBootAck(kAckTaken);
    view_.SetProgress(FirmwareProgress(FirmwareDataIndexAfter(image.size(), block), image.size()));
    host_.ProcessEventsOnce();
  }

  if (acknowledged) {
    view_.SetProgress(100);
    host_.Sleep(kPauseBeforeEndMs);
    link_.SendRequest(request::kFirmwareEnd, AsciiBytes("K"));
    view_.ShowInfoBox(kDoneText);
  }
  host_.Sleep(kPauseBeforeCloseMs);
  return acknowledged;
}

bool FirmwareTransfer::AwaitAcknowledgement(const Bytes& payload) {
  for (;;) {
    link_.AwaitEvents();
    // The acknowledgement wins over a countdown that ran out in the same pass.
    if (link_.BootAck() == kAck) {
      return true;
    }
    if (link_.ReplyCountdown() != 0) {
      continue;
    }
    if (resendsLeft_ == 0) {
      host_.Beep();
      host_.ShowErrorBox(kNoAckText);
      host_.ProcessEventsOnce();
      return false;
    }
    --resendsLeft_;
    link_.SendRequest(request::kFirmwareBlock, payload);
    host_.ProcessEventsOnce();
    link_.SetReplyCountdown(kAckWaitTicks);
  }
}

}  // namespace kr4

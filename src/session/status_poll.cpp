/*
 * Sends the live status request, checking the flags again because they may change while it is
 * queued.
 */
#include "session/status_poll.h"

#include "protocol/protocol.h"

namespace kr4 {

void StatusPoll::RunStatusRequest() {
  if (!WantsRequest() || link_.LinkBusy() || !link_.CanStartWaitedRequest()) {
    return;
  }
  link_.SendAndWait(request::kStatus, Bytes{payload::kStatus}, kStandardWait);
}

}  // namespace kr4

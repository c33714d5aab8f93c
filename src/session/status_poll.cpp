#include "session/status_poll.h"

namespace kr4 {

void StatusPoll::RunStatusRequest() {
  if (!WantsRequest() || link_.LinkBusy() || !link_.CanStartWaitedRequest()) {
    return;
  }
  link_.SendAndWait(request::kStatus, AsciiBytes("G"), kStandardWait);
}

}  // namespace kr4

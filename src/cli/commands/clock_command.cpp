/*
 * Sets the controller's clock from the computer's local clock and reports the time sent.
 */
#include "cli/commands/commands.h"
#include "operations/device_cases.h"
#include "operations/outcome_texts.h"

namespace kr4 {

int RunClock(CommandRun& run) {
  const ClockTime sent = SetTheControllerClock(run.line, LocalClockNow);
  run.report.Say(ClockSetText(sent));
  return kExitDone;
}

}  // namespace kr4

#include "cli/commands/commands.h"
#include "operations/device_cases.h"
#include "operations/outcome_texts.h"

namespace kr4 {

// Asked before the port opened.
int RunResetCounters(CommandRun& run) {
  if (!ZeroTheDailyCounters(run.line, run.person)) {
    return kExitFailed;
  }
  run.report.Say(kCountersZeroedText);
  return kExitDone;
}

}  // namespace kr4

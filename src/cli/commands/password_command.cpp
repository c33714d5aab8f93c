#include "cli/commands/commands.h"
#include "operations/device_cases.h"

namespace kr4 {

// The new code was checked before the port opened; the controller's word is told.
int RunPassword(CommandRun& run) {
  return ChangeAccessCodeOf(run.line, run.person, run.input.newCode) ? kExitDone : kExitFailed;
}

}  // namespace kr4

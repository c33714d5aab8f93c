#pragma once

#include <chrono>

#include "cli/command_options.h"

namespace kr4 {

// The longest a command can take on one controller that answers late but within every wait:
// each waited request resent as often as the link allows, the whole log and the largest
// firmware image at the wire's speed. A batch's child that outlives it hangs and is stopped.
std::chrono::milliseconds LongestOperationTime(Command command);

}  // namespace kr4

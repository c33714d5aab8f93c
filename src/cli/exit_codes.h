#pragma once

#include <span>

namespace kr4 {

// kr4ctl's exit codes: what a script may conclude about the controllers.
inline constexpr int kExitDone = 0;
// Failed after something reached a controller: it may hold part of what was meant.
inline constexpr int kExitFailed = 1;
// Bad usage or input, or no controller could be reached: nothing was sent to any controller.
inline constexpr int kExitUsage = 2;
// Written, but the read-back shows other values than those sent.
inline constexpr int kExitReadBackDisagrees = 3;
// The operator answered no to the question: nothing was changed.
inline constexpr int kExitDeclined = 4;
// Stopped by Ctrl-C or SIGTERM between two exchanges, after the report of how far it got.
inline constexpr int kExitInterrupted = 130;

// One code for a run over several controllers. 2 only when it is every controller's code;
// where something reached a controller, a 2 beside it counts as a failure. Otherwise the
// gravest: an interrupt, then a disagreeing read-back, a failure, a declined question.
constexpr int OverallExitCode(std::span<const int> codes) {
  const auto rank = [](int code) {
    switch (code) {
      case kExitDone:
        return 0;
      case kExitDeclined:
        return 1;
      case kExitReadBackDisagrees:
        return 3;
      case kExitInterrupted:
        return 4;
      default:
        return 2;  // a failure
    }
  };
  bool nothingSentAnywhere = !codes.empty();
  int overall = kExitDone;
  for (const int code : codes) {
    nothingSentAnywhere = nothingSentAnywhere && code == kExitUsage;
    const int counted = code == kExitUsage ? kExitFailed : code;
    if (rank(counted) > rank(overall)) {
      overall = counted;
    }
  }
  return nothingSentAnywhere ? kExitUsage : overall;
}

}  // namespace kr4

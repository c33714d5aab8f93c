#include "cli/exit_codes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kr4 {
namespace {

// A script reads "nothing was sent" from 2: it may hold only when no controller was reached.
TEST(Kr4ctlExitCodes, TwoOnlyWhenNoControllerWasReached) {
  struct Case {
    std::vector<int> codes;
    int overall;
  };
  const Case cases[] = {
      {{kExitDone}, kExitDone},
      {{kExitUsage}, kExitUsage},
      {{kExitUsage, kExitUsage}, kExitUsage},
      {{kExitUsage, kExitDone}, kExitFailed},                    // a missing port beside a good one
      {{kExitUsage, kExitUsage, kExitDone}, kExitFailed},        // two bad rows beside a good one
      {{kExitUsage, kExitFailed, kExitDone}, kExitFailed},       // bad input, a cut-short write, a success
      {{kExitUsage, kExitReadBackDisagrees}, kExitReadBackDisagrees},
      {{kExitFailed, kExitReadBackDisagrees, kExitDone}, kExitReadBackDisagrees},
      {{kExitReadBackDisagrees, kExitInterrupted, kExitUsage}, kExitInterrupted},
      {{kExitDeclined}, kExitDeclined},
      {{kExitDeclined, kExitFailed}, kExitFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OverallExitCode(c.codes), c.overall) << ::testing::PrintToString(c.codes);
  }
}

}  // namespace
}  // namespace kr4

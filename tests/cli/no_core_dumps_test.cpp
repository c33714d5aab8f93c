#include "platform/host/no_core_dumps.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdlib>

namespace kr4 {
namespace {

// In a process of its own: neither a core file nor a dump handler may take the memory.
TEST(NoCoreDumps, TheProcessIsNeitherDumpedNorDumpable) {
  EXPECT_EXIT(
      {
        ForbidCoreDumps();
        rlimit core{};
        getrlimit(RLIMIT_CORE, &core);
        std::exit(core.rlim_cur == 0 && prctl(PR_GET_DUMPABLE) == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kr4

#include "platform/host/no_core_dumps.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace kr4 {

void ForbidCoreDumps() {
#ifndef _WIN32
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
#endif
#ifdef __linux__
  // Also keeps a core dump handler (systemd-coredump, apport) from taking the memory.
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

}  // namespace kr4

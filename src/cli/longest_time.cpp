#include "cli/longest_time.h"

#include "config/parameter_table.h"
#include "firmware/firmware_image.h"
#include "history/history_header.h"
#include "link/link.h"
#include "operations/device_commands.h"
#include "operations/history_download.h"
#include "operations/history_fetch.h"

namespace kr4 {

namespace {

using std::chrono::milliseconds;

// A request and its resends, each waiting its full time.
milliseconds Exchange(milliseconds wait) { return wait * (1 + kResends); }

// Bytes at 4800 baud 8N1, ten bits a byte; twice over for the frames around the data.
milliseconds WireTime(std::size_t bytes) { return milliseconds(static_cast<long long>(bytes) * 2 * 10 * 1000 / 4800); }

milliseconds ReadAllTime() { return static_cast<long>(ParameterTable().size()) * Exchange(kStandardWait); }

milliseconds WriteAllTime() {
  milliseconds total{0};
  for (const Parameter& parameter : ParameterTable()) {
    total += Exchange(parameter.writeWait);
  }
  return total;
}

// The silence watch looks once a tick, so it ends a silent download up to a tick past the silence.
milliseconds WholeHistoryTime() {
  return kPausesBeforeHistory * kPauseBeforeHistory + Exchange(kHistoryWait) + WireTime(kMaxHistoryBytes) +
         kHistorySilence + kTick;
}

// The bootloader's start and end, and each block with its allowance of resends.
milliseconds FirmwareTime() {
  constexpr std::size_t blocks = kMaxFirmwareImageSize / kFirmwareBlockSize + 1;
  return milliseconds(10000) + static_cast<long>(blocks) * 3 * (milliseconds(1000) + WireTime(kFirmwareBlockSize));
}

}  // namespace

milliseconds LongestOperationTime(Command command) {
  // The process's start, the port, the login and the logout, and the files it writes.
  const milliseconds session = milliseconds(10000) + 2 * Exchange(kStandardWait);
  switch (command) {
    case Command::kRead:
      return session + ReadAllTime();
    case Command::kWrite:
      return session + 2 * ReadAllTime() + WriteAllTime();
    case Command::kHistory:
      return session + WholeHistoryTime();
    case Command::kErase:
      return session + WholeHistoryTime() + ReadAllTime() + Exchange(kHistoryWait);
    case Command::kFirmware:
      return session + ReadAllTime() + FirmwareTime();
    case Command::kStatus:
    case Command::kClock:
    case Command::kRestart:
    case Command::kResetCounters:
    case Command::kPassword:
    case Command::kPorts:
    case Command::kWatch:  // one controller only, never in a batch
      break;
  }
  return session + Exchange(kStandardWait);
}

}  // namespace kr4

#include "com_port_loop.h"

#include <timeapi.h>

#include <algorithm>
#include <optional>

namespace kr4::sim {

namespace {

// Sleep's default granularity is about 15.6 ms, seven bytes' time at 4800 baud; a 1 ms timer
// lets pacing send bytes close to their time, and an adapter's latency timer keep to its
// milliseconds. Asked for only then.
class FineTimer {
 public:
  FineTimer() { ::timeBeginPeriod(1); }
  ~FineTimer() { ::timeEndPeriod(1); }
  FineTimer(const FineTimer&) = delete;
  FineTimer& operator=(const FineTimer&) = delete;
};

}  // namespace

ComPortLoop::ComPortLoop(Controller& controller, ComPort& port, const ConsoleStop& stop,
                         const LineSettings& settings)
    : port_(port),
      stop_(stop),
      needsFineTimer_(settings.pace || settings.adapter.has_value()),
      line_(
          controller, settings, [this](const Bytes& bytes) { return port_.Write(bytes); },
          PacedLine::Clock::now()) {}

void ComPortLoop::Run() {
  std::optional<FineTimer> fineTimer;
  if (needsFineTimer_) {
    fineTimer.emplace();
  }
  while (!stop_.Requested()) {
    line_.Step(PacedLine::Clock::now());
    WaitForPortOrDeadline();
  }
}

void ComPortLoop::WaitForPortOrDeadline() {
  using Clock = PacedLine::Clock;
  const std::optional<Clock::time_point> deadline = line_.NextDeadline();
  const auto untilDeadline =
      deadline ? std::max(Clock::duration::zero(), *deadline - Clock::now()) : Clock::duration::max();
  if (untilDeadline >= std::chrono::milliseconds(ComPort::kReadWaitMs) || port_.BytesWaiting() > 0) {
    line_.Received(port_.Read(), Clock::now());
    return;
  }
  ::Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(untilDeadline).count()));
}

}  // namespace kr4::sim

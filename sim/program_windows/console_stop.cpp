#include "console_stop.h"

#include <windows.h>

#include <atomic>
#include <system_error>

namespace kr4::sim {

namespace {

// Well below the five seconds the system gives a handler after the window closes.
constexpr DWORD kCloseWaitMs = 2000;

// The console calls its handler on a thread of its own with nothing but the event, so what the
// handler and the program share has to live here.
std::atomic<bool> stopRequested{false};
HANDLE programDone = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  stopRequested = true;
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    ::WaitForSingleObject(programDone, kCloseWaitMs);
  }
  return TRUE;
}

}  // namespace

ConsoleStop::ConsoleStop() {
  programDone = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (programDone == nullptr) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), "CreateEvent");
  }
  if (!::SetConsoleCtrlHandler(OnConsoleEvent, TRUE)) {
    const DWORD error = ::GetLastError();
    ::CloseHandle(programDone);
    throw std::system_error(static_cast<int>(error), std::system_category(), "SetConsoleCtrlHandler");
  }
}

ConsoleStop::~ConsoleStop() {
  ::SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  // The event stays open: a handler may still be waiting on it, and the process ends next.
  ::SetEvent(programDone);
}

bool ConsoleStop::Requested() const { return stopRequested; }

}  // namespace kr4::sim

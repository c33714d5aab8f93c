#include "cli/interrupt_watch.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kr4 {

namespace {

// What a signal handler may touch: a lock-free flag and a descriptor set before it is installed.
volatile std::sig_atomic_t interruptRequested = 0;
int wakeRead = -1;
#ifndef _WIN32
int wakeWrite = -1;
#endif

#ifdef _WIN32
BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    interruptRequested = 1;
    return TRUE;
  }
  return FALSE;
}
#else
void OnSignal(int /*signal*/) {
  interruptRequested = 1;
  if (wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
  }
}
#endif

}  // namespace

void WatchInterrupts() {
#ifdef _WIN32
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
#else
  int ends[2];
  if (pipe(ends) == 0) {
    for (const int end : ends) {
      fcntl(end, F_SETFD, FD_CLOEXEC);
      fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];
  }
  // Without SA_RESTART: a read of the terminal (the hidden code prompt, a question) returns at
  // once, so its echo is restored and the program goes on to its report.
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
#endif
}

bool InterruptRequested() { return interruptRequested != 0; }

int InterruptWakeDescriptor() { return wakeRead; }

void StopIfInterrupted() {
  if (InterruptRequested()) {
    throw OperationInterrupted{};
  }
}

}  // namespace kr4

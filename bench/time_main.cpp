// kr4-bench-time: runs a program as a script runs it and tells what it cost, for kr4-bench's
// rows of whole commands (kr4ctl, and the floor client as a process of its own).
//
// Usage: kr4-bench-time RESULT-FILE PROGRAM [ARGUMENT...]
// Runs PROGRAM with the arguments and with this program's standard input, output and error,
// waits for it and writes one line to RESULT-FILE:
//   wall seconds <TAB> CPU seconds <TAB> peak resident megabytes <TAB> exit code
// The wall time runs from just before the program is started to its end; the CPU time and the
// peak come from wait4, so they are the program's own and those of the processes it waited for
// (kr4ctl's children for many ports). The exit code is -1 when a signal ended the program.
// Exits with 0 once the line is written, with 2 on wrong usage and 1 when it cannot run.
//
// It is a small program of its own, without Qt, because a process's peak memory keeps the peak
// of the process it was forked from: started by kr4-bench, with its window and Qt's libraries,
// the program's figure would be kr4-bench's. Forked from this program, it starts from little.

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::cerr << "Usage: kr4-bench-time RESULT-FILE PROGRAM [ARGUMENT...]\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    std::cerr << "kr4-bench-time: fork: " << std::strerror(errno) << '\n';
    return 1;
  }
  if (child == 0) {
    // Should this program be killed, the program goes too.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::execvp(argv[2], argv + 2);
    std::cerr << "kr4-bench-time: cannot run " << argv[2] << ": " << std::strerror(errno) << '\n';
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::cerr << "kr4-bench-time: wait4: " << std::strerror(errno) << '\n';
      return 1;
    }
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ofstream result(argv[1]);
  result.precision(9);
  // ru_maxrss is in kilobytes (1024 bytes) on Linux.
  result << wall.count() << '\t' << Seconds(usage.ru_utime) + Seconds(usage.ru_stime) << '\t'
         << static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6 << '\t' << exitCode << '\n';
  result.close();
  return result ? 0 : 1;
}

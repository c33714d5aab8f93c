// kr4-bench-floor: the floor client (floor_client.h) that kr4-bench runs beside the window.
// It is a program of its own, linked with the Qt-free core alone, so that the CPU time and
// the memory it reports (getrusage of its own process) are the client's and nothing else's:
// a mode of kr4-bench would carry Qt's libraries, their threads and start-up into the count.
//
// Usage: kr4-bench-floor PORT ACCESS-CODE [OPERATION...]
// Without operations, reads one operation a line on standard input (login, logout, read,
// write), runs it and answers with one line on standard output:
//   done <TAB> wall seconds <TAB> CPU seconds <TAB> peak resident megabytes
//   failed <TAB> reason          (then it exits with 1)
// Ends with 0 at the end of its input.
// With operations, runs them in order and ends, printing nothing unless one fails: the whole
// run as one process, started and timed as a command is (kr4-bench-time).

#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "floor_client.h"

namespace {

double CpuSeconds(const rusage& usage) {
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The peak resident memory of this program's own image, in megabytes. Not ru_maxrss: that
// keeps the peak of the process this one was started from, from before its exec.
double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) {
      return std::stod(line.substr(6)) * 1024.0 / 1e6;  // in kilobytes (1024 bytes)
    }
  }
  return 0;
}

rusage OwnUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

}  // namespace

int main(int argc, char* argv[]) {
  using kr4::bench::FloorClient;
  using kr4::bench::FloorFailure;
  if (argc < 3) {
    std::cerr << "Usage: kr4-bench-floor PORT ACCESS-CODE [OPERATION...]\n";
    return 2;
  }
  const std::string code = argv[2];
  try {
    FloorClient client(argv[1]);
    const std::map<std::string, std::function<void()>> operations{
        {"login", [&] { client.Login(kr4::Bytes(code.begin(), code.end())); }},
        {"logout", [&] { client.Logout(); }},
        {"read", [&] { client.ReadConfiguration(); }},
        {"write", [&] { client.WriteConfiguration(); }},
    };
    const auto run = [&operations](const std::string& name) {
      const auto operation = operations.find(name);
      if (operation == operations.end()) {
        throw FloorFailure("unknown operation \"" + name + "\"");
      }
      operation->second();
    };
    if (argc > 3) {
      for (int i = 3; i < argc; ++i) {
        run(argv[i]);
      }
      return 0;
    }
    for (std::string line; std::getline(std::cin, line);) {
      const auto wallStart = std::chrono::steady_clock::now();
      const double cpuStart = CpuSeconds(OwnUsage());
      run(line);
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
      const double cpu = CpuSeconds(OwnUsage()) - cpuStart;
      std::cout << "done\t" << wall.count() << '\t' << cpu << '\t' << PeakMegabytes() << std::endl;
    }
  } catch (const FloorFailure& failure) {
    std::cout << "failed\t" << failure.what() << std::endl;
    return 1;
  }
  return 0;
}

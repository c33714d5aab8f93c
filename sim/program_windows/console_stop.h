#pragma once

namespace kr4::sim {

// Turns Ctrl+C, Ctrl+Break and closing the console window into a stop request that the loop
// checks, so the program ends through its normal path. When the window closes, the system ends
// the process as soon as the handler returns, so the handler waits (a little while at most)
// until this object is gone, that is until main has closed the port. One per process.
class ConsoleStop {
 public:
  // Throws std::system_error.
  ConsoleStop();
  ~ConsoleStop();
  ConsoleStop(const ConsoleStop&) = delete;
  ConsoleStop& operator=(const ConsoleStop&) = delete;

  bool Requested() const;
};

}  // namespace kr4::sim

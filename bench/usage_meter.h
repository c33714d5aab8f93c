#pragma once

#include <QElapsedTimer>

namespace kr4::bench {

// What one operation cost this process: wall time, CPU time (user and system, every thread)
// and the peak resident memory reached so far.
struct Usage {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double peakMegabytes = 0;
};

// Started at construction; Stop() gives the usage since then.
class UsageMeter {
 public:
  UsageMeter();
  Usage Stop() const;

 private:
  QElapsedTimer wall_;
  double cpuAtStart_;
};

}  // namespace kr4::bench

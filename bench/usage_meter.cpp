/*
 * Takes CPU time as the difference of two getrusage readings and wall time from a running timer;
 * the peak is no difference, as the kernel keeps one high mark for the process's whole life.
 */
#include "usage_meter.h"

#include <sys/resource.h>

namespace kr4::bench {

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

rusage OwnUsage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

double CpuSeconds(const rusage& usage) { return Seconds(usage.ru_utime) + Seconds(usage.ru_stime); }

}  // namespace

UsageMeter::UsageMeter() : cpuAtStart_(CpuSeconds(OwnUsage())) { wall_.start(); }

Usage UsageMeter::Stop() const {
  // Read first, so the getrusage call is not counted.
  const double wall = static_cast<double>(wall_.nsecsElapsed()) / 1e9;
  const rusage now = OwnUsage();
  // ru_maxrss is in kilobytes (1024 bytes) on Linux.
  return Usage{wall, CpuSeconds(now) - cpuAtStart_, static_cast<double>(now.ru_maxrss) * 1024.0 / 1e6};
}

}  // namespace kr4::bench

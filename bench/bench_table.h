#pragma once

#include <QString>
#include <vector>

#include "bench_run.h"

namespace kr4::bench {

// The goals every operation is held to.
constexpr double kMaxRatio = 1.05;
constexpr double kMaxCpuShare = 0.02;
constexpr double kMaxPeakMegabytes = 80.0;

// One row per operation, in the order they first ran: of several runs, the one with the median
// wall time (the lower of the two middle ones for an even count), whole.
std::vector<BenchRow> MedianRuns(const std::vector<BenchRow>& rows);

// The Markdown page: the machine line, one table row per operation, and which goals were missed.
QString BenchTable(const std::vector<BenchRow>& rows, const QString& machine);

}  // namespace kr4::bench

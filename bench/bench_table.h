#pragma once

#include <QString>
#include <vector>

#include "bench_run.h"
#include "delivery.h"
#include "run_report.h"

namespace kr4::bench {

// The goals every operation is held to.
constexpr double kMaxRatio = 1.05;
constexpr double kMaxCpuShare = 0.02;
constexpr double kMaxPeakMegabytes = 80.0;
// The window's login, read and write against the floor client's, and kr4ctl's read and write
// against the floor client doing the same as a process, in the same delivery.
constexpr double kMaxWallOverFloor = 1.02;
constexpr double kMaxCpuShareOverFloor = 1.5;
// kr4ctl's write of several controllers at once against its write of one.
constexpr double kMaxWallAtOnceOverOne = 1.10;

// One row per operation, in the order they first ran: of several runs, the one with the median
// wall time (the lower of the two middle ones for an even count), whole.
std::vector<BenchRow> MedianRuns(const std::vector<BenchRow>& rows);

// One delivery's set of columns: what it is and what its run reported.
struct DeliveryColumns {
  Delivery delivery;
  DeliveryReport report;
};

// The Markdown page: the machine line, one table row per operation with a set of columns per
// delivery (an operation held to a reference, such as the floor client's row, also against
// that row), the notes, which goals were missed and which runs failed.
QString BenchTable(const std::vector<DeliveryColumns>& deliveries, const QString& machine);

}  // namespace kr4::bench

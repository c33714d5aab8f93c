#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bench_run.h"

namespace kr4::bench {

// A delivery's run goes in a process of its own and tells the benchmark what it does, one line
// on its standard output for each step begun, timed run ended or failure.
QString StepLine(const QString& step);
QString RowLine(const BenchRow& row);
QString FailureLine(const QString& reason);

// What the benchmark knows of one delivery's run.
struct DeliveryReport {
  std::vector<BenchRow> rows;  // every timed run, in order
  QString lastStep;
  QString failure;  // empty while nothing failed
};

// Reads one line into the report; returns the step when the line begins one. A line that is
// none of the three is a failure of the run.
std::optional<QString> ReadReportLine(const QString& line, DeliveryReport& report);

}  // namespace kr4::bench

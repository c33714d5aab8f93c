#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

#include "run_report.h"

namespace kr4::bench {

// Runs one delivery in a process of its own (kr4-bench --delivery ...), so that its peak memory
// is its own and a run that hangs cannot hold the benchmark: one that has not ended within
// timeLimit is killed, its simulator with it, and reported as a failure. Shows each step it
// reports on standard error, under title.
DeliveryReport RunDeliveryProcess(const QString& program, const QStringList& arguments, const QString& title,
                                  std::chrono::minutes timeLimit);

}  // namespace kr4::bench

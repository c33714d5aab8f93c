#pragma once

#include <QString>

#include "delivery.h"

namespace kr4::bench {

// The timed operations against kr4-sim with one delivery, run by kr4-bench in a process of its
// own: reports each step, each timed run and a failure as lines on standard output (see
// run_report.h). workFolder holds the simulator's registry, log and images. Returns the exit
// code: 0 when every operation did what it should, 1 otherwise.
int RunDelivery(const Delivery& delivery, const QString& simulatorProgram, int historyEntries,
                const QString& workFolder);

}  // namespace kr4::bench

#include "bench_table.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace kr4::bench {

namespace {

QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

QStringList MissedGoals(const BenchRow& row) {
  QStringList missed;
  if (row.Ratio() > kMaxRatio) {
    missed << QStringLiteral("ratio");
  }
  if (row.usage.cpuSeconds > kMaxCpuShare * row.usage.wallSeconds) {
    missed << QStringLiteral("CPU");
  }
  if (row.usage.peakMegabytes >= kMaxPeakMegabytes) {
    missed << QStringLiteral("memory");
  }
  return missed;
}

}  // namespace

std::vector<BenchRow> MedianRuns(const std::vector<BenchRow>& rows) {
  std::vector<BenchRow> medians;
  QStringList done;
  for (const BenchRow& row : rows) {
    if (done.contains(row.operation)) {
      continue;
    }
    done << row.operation;
    std::vector<BenchRow> runs;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(runs),
                 [&row](const BenchRow& run) { return run.operation == row.operation; });
    std::sort(runs.begin(), runs.end(),
              [](const BenchRow& a, const BenchRow& b) { return a.usage.wallSeconds < b.usage.wallSeconds; });
    BenchRow median = runs[(runs.size() - 1) / 2];
    median.runs = static_cast<int>(runs.size());
    medians.push_back(median);
  }
  return medians;
}

QString BenchTable(const std::vector<BenchRow>& rows, const QString& machine) {
  QString page;
  page += QStringLiteral("Machine: %1\n\n").arg(machine);
  page += QStringLiteral(
      "| Operation | Bytes on the line | Wall time (s) | Wire lower bound (s) | Ratio | CPU (s) | CPU / wall "
      "| Peak "
      "memory (MB) |\n|---|---:|---:|---:|---:|---:|---:|---:|\n");
  QStringList misses;
  for (const BenchRow& row : rows) {
    page += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 % | %8 |\n")
                .arg(row.runs > 1 ? QStringLiteral("%1, median of %2 runs").arg(row.operation).arg(row.runs)
                                  : row.operation)
                .arg(row.traffic.bytes)
                .arg(Fixed(row.usage.wallSeconds, 3), Fixed(row.LowerBound(), 3), Fixed(row.Ratio(), 3),
                     Fixed(row.usage.cpuSeconds, 3),
                     Fixed(100.0 * row.usage.cpuSeconds / row.usage.wallSeconds, 2),
                     Fixed(row.usage.peakMegabytes, 1));
    const QStringList missed = MissedGoals(row);
    if (!missed.isEmpty()) {
      misses << QStringLiteral("%1 (%2)").arg(row.operation, missed.join(QStringLiteral(", ")));
    }
  }
  page += QStringLiteral(
              "\nThe wire lower bound is every byte of the frames the operation needs, both ways, at 10 bits "
              "a byte and "
              "4800 bit/s, plus the pauses the protocol demands (10 ms after each acknowledged write, 1.1 s "
              "before a "
              "history download, 2 + 2 + 1 s in a firmware update). Peak memory is the process's maximum "
              "resident set "
              "so far. Goals: ratio at most %1, CPU at most %2 % of the wall time, peak memory under %3 MB: ")
              .arg(Fixed(kMaxRatio, 2), Fixed(100 * kMaxCpuShare, 0), Fixed(kMaxPeakMegabytes, 0));
  page += misses.isEmpty() ? QStringLiteral("all met.\n")
                           : QStringLiteral("missed by %1.\n").arg(misses.join(QStringLiteral("; ")));
  return page;
}

}  // namespace kr4::bench

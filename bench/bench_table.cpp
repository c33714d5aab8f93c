#include "bench_table.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace kr4::bench {

namespace {

QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

double CpuShare(const BenchRow& row) { return row.usage.cpuSeconds / row.usage.wallSeconds; }

// The floor client's row for the operation, among the delivery's rows; none for an operation
// the floor client does not run.
const BenchRow* FloorRow(const std::vector<BenchRow>& rows, const BenchRow& operation) {
  const QString floor = FloorOperation(operation.operation);
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&floor](const BenchRow& run) { return run.operation == floor; });
  return row == rows.end() ? nullptr : &*row;
}

QStringList MissedGoals(const BenchRow& row, const BenchRow* floor) {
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
  if (floor != nullptr && row.usage.wallSeconds > kMaxWallOverFloor * floor->usage.wallSeconds) {
    missed << QStringLiteral("wall against the floor");
  }
  if (floor != nullptr && CpuShare(row) > kMaxCpuShareOverFloor * CpuShare(*floor)) {
    missed << QStringLiteral("CPU against the floor");
  }
  return missed;
}

// How the simulator hands its answers over in the delivery's columns.
QString DeliveryNote(const Delivery& delivery) {
  const QString command =
      QStringLiteral("`kr4-sim %1`").arg(delivery.SimulatorOptions().join(QLatin1Char(' ')));
  if (!delivery.adapter) {
    return QStringLiteral("%1: %2 writes each byte when it would have crossed the line.")
        .arg(delivery.title, command);
  }
  return QStringLiteral(
             "%1: %2 hands the bytes over, as they cross the line, in groups of up to %3, one write "
             "each, a group leaving once full or %4 ms after its first byte, as a USB serial "
             "adapter's latency timer works.")
      .arg(delivery.title, command)
      .arg(delivery.adapter->groupSize)
      .arg(delivery.adapter->latencyMs);
}

// Every operation that ran in any delivery, in the order they first ran, with the most runs
// any delivery made of it.
std::vector<BenchRow> AllOperations(const std::vector<std::vector<BenchRow>>& medians) {
  std::vector<BenchRow> operations;
  for (const std::vector<BenchRow>& rows : medians) {
    for (const BenchRow& row : rows) {
      const auto known = std::find_if(operations.begin(), operations.end(), [&row](const BenchRow& other) {
        return other.operation == row.operation;
      });
      if (known == operations.end()) {
        operations.push_back(row);
      } else {
        known->runs = std::max(known->runs, row.runs);
      }
    }
  }
  return operations;
}

QString HeaderLines(const std::vector<DeliveryColumns>& deliveries) {
  QString names = QStringLiteral("| Operation | Bytes on the line |");
  QString alignment = QStringLiteral("|---|---:|");
  for (const DeliveryColumns& columns : deliveries) {
    for (const char* heading : {"wall time (s)", "wire lower bound (s)", "ratio", "CPU (s)", "CPU / wall",
                                "peak memory (MB)", "wall / floor's", "CPU share / floor's"}) {
      names += QStringLiteral(" %1 %2 |").arg(columns.delivery.title, QLatin1String(heading));
      alignment += QStringLiteral("---:|");
    }
  }
  return names + QLatin1Char('\n') + alignment + QLatin1Char('\n');
}

// One delivery's cells of the operation's row; dashes where the delivery did not run it.
QString DeliveryCells(const std::vector<BenchRow>& rows, const BenchRow& operation) {
  const auto row = std::find_if(rows.begin(), rows.end(), [&operation](const BenchRow& run) {
    return run.operation == operation.operation;
  });
  if (row == rows.end()) {
    return QStringLiteral(" — | — | — | — | — | — | — | — |");
  }
  // Runs cut short by a failure say how many there were.
  const QString runs = row->runs == operation.runs ? QString() : QStringLiteral(" (%1 runs)").arg(row->runs);
  const BenchRow* floor = FloorRow(rows, *row);
  const QString againstFloor =
      floor == nullptr ? QStringLiteral("— | —")
                       : QStringLiteral("%1 | %2")
                             .arg(Fixed(row->usage.wallSeconds / floor->usage.wallSeconds, 3),
                                  Fixed(CpuShare(*row) / CpuShare(*floor), 2));
  return QStringLiteral(" %1%2 | %3 | %4 | %5 | %6 % | %7 | %8 |")
      .arg(Fixed(row->usage.wallSeconds, 3), runs, Fixed(row->LowerBound(), 3), Fixed(row->Ratio(), 3),
           Fixed(row->usage.cpuSeconds, 3), Fixed(100.0 * CpuShare(*row), 2), Fixed(row->usage.peakMegabytes, 1),
           againstFloor);
}

QString GoalsVerdict(const Delivery& delivery, const std::vector<BenchRow>& rows) {
  if (rows.empty()) {
    return QStringLiteral(" %1: nothing measured.").arg(delivery.title);
  }
  QStringList misses;
  for (const BenchRow& row : rows) {
    const QStringList missed = MissedGoals(row, FloorRow(rows, row));
    if (!missed.isEmpty()) {
      misses << QStringLiteral("%1 (%2)").arg(row.operation, missed.join(QStringLiteral(", ")));
    }
  }
  return misses.isEmpty()
             ? QStringLiteral(" %1: all met.").arg(delivery.title)
             : QStringLiteral(" %1: missed by %2.").arg(delivery.title, misses.join(QStringLiteral("; ")));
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

QString BenchTable(const std::vector<DeliveryColumns>& deliveries, const QString& machine) {
  std::vector<std::vector<BenchRow>> medians;
  for (const DeliveryColumns& columns : deliveries) {
    medians.push_back(MedianRuns(columns.report.rows));
  }

  QString page = QStringLiteral("Machine: %1\n\n").arg(machine) + HeaderLines(deliveries);
  for (const BenchRow& operation : AllOperations(medians)) {
    page +=
        QStringLiteral("| %1 | %2 |")
            .arg(operation.runs > 1
                     ? QStringLiteral("%1, median of %2 runs").arg(operation.operation).arg(operation.runs)
                     : operation.operation)
            .arg(operation.traffic.bytes);
    for (const std::vector<BenchRow>& rows : medians) {
      page += DeliveryCells(rows, operation);
    }
    page += QLatin1Char('\n');
  }

  page += QLatin1Char('\n');
  for (const DeliveryColumns& columns : deliveries) {
    page += DeliveryNote(columns.delivery) + QLatin1Char(' ');
  }
  page += QStringLiteral(
      "The wire lower bound is every byte of the frames the operation needs, both ways, at 10 bits a "
      "byte and 4800 bit/s, plus the pauses the protocol demands (10 ms after each acknowledged write, "
      "1.1 s before a history download, 2 + 2 + 1 s in a firmware update); through an adapter, also "
      "the time its latency timer holds back the last group of each answer, or run of answers sent back "
      "to back, after that group's last byte has crossed the line. Each delivery runs in a process of "
      "its own; peak memory is that process's maximum resident set so far. The minimal client (floor), "
      "`kr4-bench-floor`, is the least program that does the same login, read and write: plain C++ "
      "without Qt, one request at a time on the same paced simulator, waiting in poll() on the port "
      "alone; it runs in a process of its own, so its CPU time and memory are its own. \"wall / "
      "floor's\" is the window's wall time over the floor's for the same operation and delivery, "
      "\"CPU share / floor's\" its CPU / wall over the floor's.");
  page +=
      QStringLiteral(" Goals: ratio at most %1, CPU at most %2 % of the wall time, peak memory under %3 MB; "
                     "against the floor, wall time at most %4 times and CPU share at most %5 times the floor's.")
          .arg(Fixed(kMaxRatio, 2), Fixed(100 * kMaxCpuShare, 0), Fixed(kMaxPeakMegabytes, 0),
               Fixed(kMaxWallOverFloor, 2), Fixed(kMaxCpuShareOverFloor, 1));
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    page += GoalsVerdict(deliveries[i].delivery, medians[i]);
  }
  page += QLatin1Char('\n');
  for (const DeliveryColumns& columns : deliveries) {
    if (!columns.report.failure.isEmpty()) {
      page += QStringLiteral("\n**%1 failed:** %2. Nothing after it was run.\n")
                  .arg(columns.delivery.title, columns.report.failure);
    }
  }
  return page;
}

}  // namespace kr4::bench

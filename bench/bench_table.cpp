/*
 * Turns the measured rows into a Markdown page: a table with one line per operation and eight
 * columns per delivery, then the explanations, the goals and the failures. BenchTable first
 * reduces each delivery's rows to one median run per operation, and the cells and verdicts are
 * worked out from those. Rows are matched, both between deliveries and with the row they are held
 * to, by the exact text of the operation's name, so a changed name silently loses its match. An
 * operation is compared only with a reference from its own delivery.
 */
#include "bench_table.h"

#include <QStringList>
#include <algorithm>
#include <iterator>
#include <optional>

namespace kr4::bench {

namespace {

// QString::number writes a decimal point whatever the locale, so the page looks the same on every
// machine.
QString Fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// CPU seconds per second of wall time: 0.05 s in 2 s is 0.025. It can exceed 1 when several
// processes work at once.
double CpuShare(const BenchRow& row) { return row.usage.cpuSeconds / row.usage.wallSeconds; }

// What an operation is held to besides the wire: another row of the same delivery.
struct Reference {
  // The exact name of the row to look up.
  QString operation;
  QString name;  // as a missed goal names it
  // A factor on the reference's wall time, not seconds.
  double maxWall;
  std::optional<double> maxCpuShare;  // none where the two do not do the same work
};

// Names without a case here, such as the write with read-back, the history download and the
// firmware update, are held only to the wire, CPU and memory goals.
std::optional<Reference> ReferenceOf(const QString& operation) {
  const QString floor = QStringLiteral("the floor");
  for (const char* windowOperation : {kLoginOperation, kReadOperation, kWriteOperation}) {
    if (operation == QString::fromUtf8(windowOperation)) {
      return Reference{FloorOperation(operation), floor, kMaxWallOverFloor, kMaxCpuShareOverFloor};
    }
  }
  if (operation == QString::fromUtf8(kCommandReadOperation)) {
    return Reference{QString::fromUtf8(kFloorReadProcessOperation), floor, kMaxWallOverFloor,
                     kMaxCpuShareOverFloor};
  }
  if (operation == QString::fromUtf8(kCommandWriteOperation)) {
    return Reference{QString::fromUtf8(kFloorWriteProcessOperation), floor, kMaxWallOverFloor,
                     kMaxCpuShareOverFloor};
  }
  if (operation == CommandWriteAtOnceOperation()) {
    // Wall time only: the CPU time of this row is the sum over all the controllers, which one
    // controller's share cannot be set against.
    return Reference{QString::fromUtf8(kCommandWriteOperation), QStringLiteral("one controller's write"),
                     kMaxWallAtOnceOverOne, std::nullopt};
  }
  return std::nullopt;
}

// The row the operation is held to, among the delivery's rows; none for an operation held to
// none, or when that row is missing.
const BenchRow* ReferenceRow(const std::vector<BenchRow>& rows, const BenchRow& operation) {
  const std::optional<Reference> reference = ReferenceOf(operation.operation);
  if (!reference) {
    return nullptr;
  }
  // The rows passed in are medians, one per operation, so the first match is the only one. The
  // pointer returned points into rows and lasts only as long as they stay unchanged.
  const auto row = std::find_if(rows.begin(), rows.end(), [&reference](const BenchRow& run) {
    return run.operation == reference->operation;
  });
  return row == rows.end() ? nullptr : &*row;
}

// Returns short names of the goals missed, for the verdict; an empty list means that those which
// apply were met.
QStringList MissedGoals(const BenchRow& row, const BenchRow* referenceRow) {
  QStringList missed;
  // The lower bound is 0 here, and Ratio() would divide by it.
  if (row.NothingSent()) {
    return missed;
  }
  if (row.Ratio() > kMaxRatio) {
    missed << QStringLiteral("ratio");
  }
  if (row.usage.cpuSeconds > kMaxCpuShare * row.usage.wallSeconds) {
    missed << QStringLiteral("CPU");
  }
  // Reaching the memory limit already misses it, while the ratio and CPU limits may be reached but
  // not passed.
  if (row.usage.peakMegabytes >= kMaxPeakMegabytes) {
    missed << QStringLiteral("memory");
  }
  // Also the case when the reference did not run, for example after a failure: the two comparisons
  // are then left out, not counted as missed.
  if (referenceRow == nullptr) {
    return missed;
  }
  // Has a value here, because a reference row can only have been found through it.
  const Reference reference = *ReferenceOf(row.operation);
  // For example, a factor of 1.1 and a reference of 2.0 s allow up to 2.2 s.
  if (row.usage.wallSeconds > reference.maxWall * referenceRow->usage.wallSeconds) {
    missed << QStringLiteral("wall against %1").arg(reference.name);
  }
  // Compares shares of wall time, not CPU seconds, so a longer run may use more CPU time in
  // proportion.
  if (reference.maxCpuShare && CpuShare(row) > *reference.maxCpuShare * CpuShare(*referenceRow)) {
    missed << QStringLiteral("CPU against %1").arg(reference.name);
  }
  return missed;
}

// How the simulator hands its answers over in the delivery's columns.
QString DeliveryNote(const Delivery& delivery) {
  const QString command =
      QStringLiteral("`kr4-sim %1`").arg(delivery.SimulatorOptions().join(QLatin1Char(' ')));
  // Without an adapter there are no groups or latency to describe.
  if (!delivery.adapter) {
    return QStringLiteral("%1: %2 writes each byte when it would have crossed the line.")
        .arg(delivery.title, command);
  }
  // The two-argument arg fills %1 and %2 together; the chained calls then take the lowest number
  // left, first %3, then %4.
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
        // The copy comes from the first delivery that ran the operation, so the table's byte count
        // is that delivery's.
        operations.push_back(row);
      } else {
        // If one delivery made 3 runs and another stopped after 1, the row says 3 and
        // DeliveryCells marks the shorter one.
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
    // The order must match the cells DeliveryCells writes. Two deliveries make 2 + 2 * 8 = 18
    // columns.
    for (const char* heading : {"wall time (s)", "wire lower bound (s)", "ratio", "CPU (s)", "CPU / wall",
                                "peak memory (MB)", "wall / reference", "CPU share / reference"}) {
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
    // One dash for each of the eight headings, so that the cells of the next delivery stay under
    // their own columns.
    return QStringLiteral(" — | — | — | — | — | — | — | — |");
  }
  // Runs cut short by a failure say how many there were.
  const QString runs = row->runs == operation.runs ? QString() : QStringLiteral(" (%1 runs)").arg(row->runs);
  const BenchRow* reference = ReferenceRow(rows, *row);
  // Fills the last two cells at once and therefore brings the bar between them along.
  const QString againstReference =
      reference == nullptr
          ? QStringLiteral("— | —")
          : QStringLiteral("%1 | %2").arg(Fixed(row->usage.wallSeconds / reference->usage.wallSeconds, 3),
                                          Fixed(CpuShare(*row) / CpuShare(*reference), 2));
  const QString noBound = QStringLiteral("—");
  // %1 and %2 share the first cell and %8 holds two, which makes eight cells. One call fills all
  // the places, so no inserted text is searched for further ones.
  return QStringLiteral(" %1%2 | %3 | %4 | %5 | %6 % | %7 | %8 |")
      .arg(Fixed(row->usage.wallSeconds, 3), runs, row->NothingSent() ? noBound : Fixed(row->LowerBound(), 3),
           row->NothingSent() ? noBound : Fixed(row->Ratio(), 3), Fixed(row->usage.cpuSeconds, 3),
           Fixed(100.0 * CpuShare(*row), 2), Fixed(row->usage.peakMegabytes, 1), againstReference);
}

QString GoalsVerdict(const Delivery& delivery, const std::vector<BenchRow>& rows) {
  // Without this, a delivery that measured nothing would be reported as having met all the goals.
  if (rows.empty()) {
    return QStringLiteral(" %1: nothing measured.").arg(delivery.title);
  }
  QStringList misses;
  for (const BenchRow& row : rows) {
    const QStringList missed = MissedGoals(row, ReferenceRow(rows, row));
    if (!missed.isEmpty()) {
      // Reads, for example, "Login (ratio, CPU)".
      misses << QStringLiteral("%1 (%2)").arg(row.operation, missed.join(QStringLiteral(", ")));
    }
  }
  return misses.isEmpty()
             ? QStringLiteral(" %1: all met.").arg(delivery.title)
             : QStringLiteral(" %1: missed by %2.").arg(delivery.title, misses.join(QStringLiteral("; ")));
}

}  // namespace

// Keeps the operations in the order they first ran, even when their runs are interleaved.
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
    // With an even number of runs this is the faster of the middle two: 4 runs give index 1, 5
    // give index 2. The whole row is taken, so its wall time, CPU time and memory belong to one
    // real run.
    BenchRow median = runs[(runs.size() - 1) / 2];
    // Measure sets 1 in each row; from here on the field holds the size of the group.
    median.runs = static_cast<int>(runs.size());
    medians.push_back(median);
  }
  return medians;
}

QString BenchTable(const std::vector<DeliveryColumns>& deliveries, const QString& machine) {
  // One entry per delivery in the same order; the verdicts below rely on the shared index.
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

  // The empty line ends the Markdown table; without it the notes would become another row.
  page += QLatin1Char('\n');
  for (const DeliveryColumns& columns : deliveries) {
    page += DeliveryNote(columns.delivery) + QLatin1Char(' ');
  }
  // The pauses are written out in this text, so it must be changed along with kSendAndWaitPause,
  // kHistoryStartPause and kFirmwarePauses.
  page += QStringLiteral(
      "The wire lower bound is every byte of the frames the operation needs, both ways, at 10 bits a "
      "byte and 4800 bit/s, plus the pauses the protocol demands (10 ms after each acknowledged write, "
      "1.1 s before a history download, 2 + 2 + 1 s in a firmware update); through an adapter, also "
      "the time its latency timer holds back the last group of each answer, or run of answers sent back "
      "to back, after that group's last byte has crossed the line. Each delivery runs in a process of "
      "its own; peak memory is that process's maximum resident set so far. The minimal client (floor), "
      "`kr4-bench-floor`, is the least program that does the same login, read and write: plain C++ "
      "without Qt, one request at a time on the same paced simulator, waiting in poll() on the port "
      "alone; it runs in a process of its own, so its CPU time and memory are its own. The kr4ctl rows "
      "time the whole command as a script runs it, from its start to its end (the program's start, the "
      "port, the login, the work, the files it saves, the logout), under `kr4-bench-time`, which takes "
      "the CPU time and peak memory from wait4: the process's own and those of the processes it waited "
      "for, kr4ctl's children when it writes several controllers at once. The floor's \"start to exit\" "
      "rows are the same exchanges by `kr4-bench-floor` started and timed alike, without the files. "
      "\"wall / reference\" is the operation's wall time over its reference's in the same delivery, "
      "\"CPU share / reference\" its CPU / wall over the reference's: the window's login, read and write "
      "are held to the floor's, kr4ctl's read and write to the floor's start-to-exit rows, and the write "
      "of several controllers at once to kr4ctl's write of one (its CPU is all the controllers' "
      "together). The rows with nothing sent are held to no goal: `kr4-bench-qt-start` is a program "
      "that only constructs a QCoreApplication and a serial port, as kr4ctl does, and ends; the "
      "repaint is the whole logged-in main window painted once (a login shows the controls it enables, "
      "and the window's message passes before each read request paint what the last reply changed). "
      "Set beside the floor's CPU time, they show how much of the window's and kr4ctl's CPU time is "
      "Qt's before any exchange.");
  // The goals, unlike the pauses, are filled in from the constants that MissedGoals and
  // ReferenceOf use, so text and verdict cannot drift apart.
  page +=
      QStringLiteral(
          " Goals: ratio at most %1, CPU at most %2 % of the wall time, peak memory under %3 MB; "
          "against the floor, wall time at most %4 times and CPU share at most %5 times the floor's; "
          "several controllers at once, wall time at most %6 times one controller's.")
          .arg(Fixed(kMaxRatio, 2), Fixed(100 * kMaxCpuShare, 0), Fixed(kMaxPeakMegabytes, 0),
               Fixed(kMaxWallOverFloor, 2), Fixed(kMaxCpuShareOverFloor, 1), Fixed(kMaxWallAtOnceOverOne, 2));
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    page += GoalsVerdict(deliveries[i].delivery, medians[i]);
  }
  page += QLatin1Char('\n');
  for (const DeliveryColumns& columns : deliveries) {
    // A delivery that failed keeps its earlier rows in the table, and its verdict covers only
    // those; this paragraph tells the reader that the rest is absent.
    if (!columns.report.failure.isEmpty()) {
      page += QStringLiteral("\n**%1 failed:** %2. Nothing after it was run.\n")
                  .arg(columns.delivery.title, columns.report.failure);
    }
  }
  return page;
}

}  // namespace kr4::bench

/*
 * Turns steps, timed rows and failures into tab-separated lines and reads them back into a
 * DeliveryReport. The first field is a tag that tells ReadReportLine which kind of line it has.
 * RowLine and ParseRow share one field order and have to change together, along with kRowFields.
 */
#include "run_report.h"

#include <QStringList>

namespace kr4::bench {

namespace {

const QString kStep = QStringLiteral("step");
const QString kRow = QStringLiteral("row");
const QString kFailed = QStringLiteral("failed");
const QChar kSeparator = QLatin1Char('\t');
constexpr int kRowFields = 8;

// Keeps a text on one line and in one field.
QString OneField(QString text) {
  // A tab or line break inside a text would shift the fields or split the line for the reader.
  return text.replace(kSeparator, QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// With 17 significant digits a double comes back from the text exactly as it was.
QString Number(double value) { return QString::number(value, 'g', 17); }

std::optional<BenchRow> ParseRow(const QStringList& fields) {
  if (fields.size() != kRowFields) {
    return std::nullopt;
  }
  bool allRead = true;
  const auto number = [&fields, &allRead](int field) {
    bool read = false;
    const double value = fields[field].toDouble(&read);
    allRead = allRead && read;
    return value;
  };
  BenchRow row;
  row.operation = fields[1];
  // Only the byte total travels; frame counts and answer bursts keep their defaults in a row that
  // was read back.
  row.traffic.bytes = static_cast<std::size_t>(number(2));
  row.demandedPauses = number(3);
  row.adapterDelay = number(4);
  row.usage.wallSeconds = number(5);
  row.usage.cpuSeconds = number(6);
  row.usage.peakMegabytes = number(7);
  return allRead ? std::optional(row) : std::nullopt;
}

}  // namespace

QString StepLine(const QString& step) { return kStep + kSeparator + OneField(step); }

QString RowLine(const BenchRow& row) {
  return QStringList{kRow,
                     OneField(row.operation),
                     QString::number(row.traffic.bytes),
                     Number(row.demandedPauses),
                     Number(row.adapterDelay),
                     Number(row.usage.wallSeconds),
                     Number(row.usage.cpuSeconds),
                     Number(row.usage.peakMegabytes)}
      .join(kSeparator);
}

QString FailureLine(const QString& reason) { return kFailed + kSeparator + OneField(reason); }

std::optional<QString> ReadReportLine(const QString& line, DeliveryReport& report) {
  // Splitting an empty line still gives one empty field, so fields[0] exists below.
  const QStringList fields = line.split(kSeparator);
  if (fields.size() == 2 && fields[0] == kStep) {
    report.lastStep = fields[1];
    return fields[1];
  }
  if (fields.size() == 2 && fields[0] == kFailed) {
    report.failure = fields[1];
    return std::nullopt;
  }
  // A row that does not parse falls through to the failure at the end, as an unknown tag does.
  if (fields[0] == kRow) {
    if (const std::optional<BenchRow> row = ParseRow(fields)) {
      report.rows.push_back(*row);
      return std::nullopt;
    }
  }
  report.failure = QStringLiteral("the run wrote a line the benchmark cannot read: \"%1\"").arg(line);
  return std::nullopt;
}

}  // namespace kr4::bench

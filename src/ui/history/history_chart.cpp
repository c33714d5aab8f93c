#include "ui/history/history_chart.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "ui/configuration/field_colours.h"

namespace kr4 {

namespace {

// Room above and below the readings and thresholds, in degrees.
constexpr double kMarginDegrees = 1.0;
// A log of one moment still spans this much time either side.
constexpr qint64 kLoneMomentMs = 60'000;
constexpr qreal kMarkerSize = 9;
// Room at each end of both axes, as a share of their span: the chart cuts off what lies past
// its edges, and a marker on an edge would show only half.
constexpr double kEdgeRoom = 0.03;

std::optional<qint64> MomentOf(const HistoryTime& time) {
  const QDate date(time.year, time.month, time.day);
  const QTime clock(time.hour, time.minute, time.second);
  if (!date.isValid() || !clock.isValid()) {
    return std::nullopt;
  }
  return QDateTime(date, clock).toMSecsSinceEpoch();
}

struct MarkSeries {
  HistoryMark mark;
  const char* name;
};

constexpr std::array kMarkSeries{
    MarkSeries{HistoryMark::kAlarm, "Alarmy"},
    MarkSeries{HistoryMark::kReturn, "Powroty"},
    MarkSeries{HistoryMark::kLowTemperature, "Niska temperatura"},
};

// About five to ten lines across the temperature scale.
double TickStep(double span) {
  for (const double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0}) {
    if (span / step <= 10) {
      return step;
    }
  }
  return 100.0;
}

QLineSeries* NewThreshold(const QString& name, int degrees, qint64 from, qint64 to, const QColor& colour) {
  auto* line = new QLineSeries;
  line->setName(name);
  line->append(static_cast<qreal>(from), degrees);
  line->append(static_cast<qreal>(to), degrees);
  QPen pen(colour);
  pen.setStyle(Qt::DashLine);
  pen.setWidth(2);
  line->setPen(pen);
  return line;
}

}  // namespace

HistoryChart BuildHistoryChart(const std::vector<HistoryEntry>& entries,
                               const TemperatureThresholds& thresholds) {
  if (entries.empty()) {
    return {nullptr, QStringLiteral("Brak pobranej historii. Pobierz ją przyciskiem START.")};
  }
  auto* temperature = new QLineSeries;
  temperature->setName(QStringLiteral("Temperatura"));
  double lowest = std::min(thresholds.minimum, thresholds.maximum);
  double highest = std::max(thresholds.minimum, thresholds.maximum);
  std::optional<qint64> first;
  std::optional<qint64> last;
  for (const HistoryEntry& entry : entries) {
    const std::optional<qint64> moment = MomentOf(entry.time);
    if (!moment || (!entry.temperatureTenths && entry.mark == HistoryMark::kNone)) {
      continue;
    }
    // The time axis spans the markers too, also one of lost mains before the first reading.
    first = std::min(first.value_or(*moment), *moment);
    last = std::max(last.value_or(*moment), *moment);
    if (entry.temperatureTenths) {
      const double degrees = *entry.temperatureTenths / 10.0;
      temperature->append(static_cast<qreal>(*moment), degrees);
      lowest = std::min(lowest, degrees);
      highest = std::max(highest, degrees);
    }
  }
  if (temperature->count() == 0) {
    delete temperature;
    return {nullptr, QStringLiteral("Pobrana historia nie zawiera pomiarów temperatury.")};
  }
  if (*first == *last) {
    *first -= kLoneMomentMs;
    *last += kLoneMomentMs;
  } else {
    const auto timeRoom = static_cast<qint64>(std::llround(static_cast<double>(*last - *first) * kEdgeRoom));
    *first -= timeRoom;
    *last += timeRoom;
  }
  // Events without a reading sit on a row of their own below every reading.
  const double withoutReading = std::floor(lowest - kMarginDegrees);
  const double degreesRoom = std::ceil((std::ceil(highest + kMarginDegrees) - withoutReading) * kEdgeRoom);
  const double bottom = withoutReading - degreesRoom;
  const double top = std::ceil(highest + kMarginDegrees) + degreesRoom;

  auto chart = std::make_unique<QChart>();
  chart->addSeries(temperature);
  for (const MarkSeries& kind : kMarkSeries) {
    auto* markers = new QScatterSeries;
    markers->setName(QString::fromUtf8(kind.name));
    markers->setMarkerSize(kMarkerSize);
    for (const HistoryEntry& entry : entries) {
      const std::optional<qint64> moment = MomentOf(entry.time);
      if (entry.mark != kind.mark || !moment) {
        continue;
      }
      markers->setColor(ToQColor(entry.colour));
      markers->append(static_cast<qreal>(*moment),
                      entry.temperatureTenths ? *entry.temperatureTenths / 10.0 : withoutReading);
    }
    if (markers->count() == 0) {
      delete markers;
      continue;
    }
    markers->setBorderColor(markers->color());
    chart->addSeries(markers);
  }
  chart->addSeries(NewThreshold(QStringLiteral("Próg Min"), thresholds.minimum, *first, *last, Qt::blue));
  chart->addSeries(NewThreshold(QStringLiteral("Próg Max"), thresholds.maximum, *first, *last, Qt::red));

  auto* time = new QDateTimeAxis;
  time->setTitleText(QStringLiteral("Czas"));
  time->setFormat(QStringLiteral("dd.MM.yy HH:mm"));
  time->setTickCount(6);
  time->setRange(QDateTime::fromMSecsSinceEpoch(*first), QDateTime::fromMSecsSinceEpoch(*last));
  auto* degrees = new QValueAxis;
  degrees->setTitleText(QStringLiteral("Temperatura [°C]"));
  degrees->setRange(bottom, top);
  degrees->setLabelFormat(QStringLiteral("%.0f"));
  // Lines at whole multiples of a round step, however the range ends.
  degrees->setTickType(QValueAxis::TicksDynamic);
  degrees->setTickAnchor(0);
  degrees->setTickInterval(TickStep(top - bottom));
  chart->addAxis(time, Qt::AlignBottom);
  chart->addAxis(degrees, Qt::AlignLeft);
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(time);
    series->attachAxis(degrees);
  }
  chart->setTitle(QStringLiteral("Temperatura z pobranej historii"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  return {std::move(chart), QString()};
}

}  // namespace kr4

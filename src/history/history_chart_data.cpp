#include "history/history_chart_data.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "history/history_chart_time.h"

namespace kr4 {

namespace {

// Room above and below the readings and thresholds, in degrees.
constexpr double kMarginDegrees = 1.0;
// A log of one moment still spans this much time either side.
constexpr double kLoneMomentSeconds = 60;
// Room at each end of both axes, as a share of their span, so that a marker on the first or
// the last moment, or on the row of events without a reading, stands clear of the frame.
constexpr double kEdgeRoom = 0.03;

constexpr Rgb kTemperatureColour{32, 159, 223};

struct MarkKind {
  HistoryMark mark;
  const char* name;
};

constexpr std::array kMarkKinds{
    MarkKind{HistoryMark::kAlarm, "Alarmy"},
    MarkKind{HistoryMark::kReturn, "Powroty"},
    MarkKind{HistoryMark::kLowTemperature, "Niska temperatura"},
};

}  // namespace

HistoryChartOrWhyNone BuildHistoryChart(const std::vector<HistoryEntry>& entries,
                                        const std::optional<TemperatureThresholds>& thresholds) {
  if (entries.empty()) {
    return {std::nullopt, "Brak pobranej historii. Pobierz ją przyciskiem START."};
  }
  HistoryChart chart;
  chart.temperature = {"Temperatura", kTemperatureColour, {}, {}};
  // The scale takes in the thresholds too, so their lines show as the chart opens.
  std::optional<double> lowest;
  std::optional<double> highest;
  if (thresholds) {
    lowest = std::min(thresholds->minimum, thresholds->maximum);
    highest = std::max(thresholds->minimum, thresholds->maximum);
  }
  std::optional<double> first;
  std::optional<double> last;
  for (const HistoryEntry& entry : entries) {
    const std::optional<std::int64_t> moment = ChartSeconds(entry.time);
    if (!moment || (!entry.temperatureTenths && entry.mark == HistoryMark::kNone)) {
      continue;
    }
    const auto seconds = static_cast<double>(*moment);
    // The time axis spans the markers too, also one of lost mains before the first reading.
    first = std::min(first.value_or(seconds), seconds);
    last = std::max(last.value_or(seconds), seconds);
    if (entry.temperatureTenths) {
      const double degrees = *entry.temperatureTenths / 10.0;
      chart.temperature.points.push_back({seconds, degrees});
      lowest = std::min(lowest.value_or(degrees), degrees);
      highest = std::max(highest.value_or(degrees), degrees);
    }
  }
  if (chart.temperature.points.empty()) {
    return {std::nullopt, "Pobrana historia nie zawiera pomiarów temperatury."};
  }
  const double timeRoom = *first == *last ? kLoneMomentSeconds : (*last - *first) * kEdgeRoom;
  // Events without a reading sit on a row of their own below every reading.
  const double withoutReading = std::floor(*lowest - kMarginDegrees);
  const double aboveReadings = std::ceil(*highest + kMarginDegrees);
  const double degreesRoom = std::ceil((aboveReadings - withoutReading) * kEdgeRoom);
  chart.whole = {*first - timeRoom, *last + timeRoom, withoutReading - degreesRoom,
                 aboveReadings + degreesRoom};

  for (const MarkKind& kind : kMarkKinds) {
    ChartSeries markers{kind.name, {}, {}, {}};
    for (const HistoryEntry& entry : entries) {
      const std::optional<std::int64_t> moment = ChartSeconds(entry.time);
      if (entry.mark != kind.mark || !moment) {
        continue;
      }
      markers.colour = entry.colour;
      markers.points.push_back({static_cast<double>(*moment),
                                entry.temperatureTenths ? *entry.temperatureTenths / 10.0 : withoutReading});
    }
    if (!markers.points.empty()) {
      chart.markers.push_back(std::move(markers));
    }
  }
  if (thresholds) {
    chart.thresholds = {{"Próg Min", colour::kBlue, thresholds->minimum},
                        {"Próg Max", colour::kRed, thresholds->maximum}};
  } else {
    chart.thresholdsNote = "Progi Min i Max: nieodczytane";
  }
  return {std::move(chart), {}};
}

}  // namespace kr4

/*
 * Turns a session's status replies into one chart of three stacked bands: signal at the bottom,
 * temperature above it, voltages on top. The bands share one vertical scale, so each quantity gets
 * an axis whose scale and offset map its own units into its band. The range of a band is settled
 * first, BandAxis derives the axis from it, and then Line and OnAxis place the readings and limits
 * with that axis.
 */
#include "ui/live/live_status_chart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "history/history_chart_time.h"
#include "session/status_text.h"

namespace kr4 {

namespace {

// The bands of the chart's vertical scale, bottom up, with a gap between them.
constexpr double kBandHeight = 10;
// With these sizes band 0 spans 0 to 10, band 1 spans 11.5 to 21.5 and band 2 spans 23 to 33.
constexpr double kBandGap = 1.5;
// The signal as the controller reports it: 0 to 31 (kNoSignalReading: none).
constexpr double kSignalTop = 31;
// A lone reply, or the first seconds, still show a minute of time.
constexpr double kLeastSeconds = 60;

constexpr Rgb kSupplyColour{0, 102, 204};
constexpr Rgb kBatteryColour{224, 122, 0};
constexpr Rgb kTemperatureColour{32, 159, 223};
constexpr Rgb kSignalColour{46, 139, 87};

double Volts(std::uint16_t word) { return VoltageTenths(word) / 10.0; }
double Degrees(std::uint16_t word) { return LiveTemperatureTenths(word) / 10.0; }

// The axis of a band whose values run from `lowest` to `highest`, with a little room at both
// ends so that a line on its edge stays in sight.
ChartAxis BandAxis(std::string title, int band, double lowest, double highest) {
  // The floor of 0.5 keeps the range above zero when all values are equal, since the scale below
  // divides by it. A steady 20 degrees becomes 19.5 to 20.5; in band 1 that gives scale 10 and
  // offset -183.5, so 20 lands at 16.5, mid-band.
  const double room = std::max((highest - lowest) * 0.08, 0.5);
  lowest -= room;
  highest += room;
  ChartAxis axis;
  axis.title = std::move(title);
  axis.bandBottom = band * (kBandHeight + kBandGap);
  axis.bandTop = axis.bandBottom + kBandHeight;
  axis.scale = kBandHeight / (highest - lowest);
  axis.offset = axis.bandBottom - lowest * axis.scale;
  return axis;
}

double OnAxis(const ChartAxis& axis, double value) { return axis.offset + value * axis.scale; }

ChartSeries Line(std::string name, Rgb colour, const std::vector<double>& seconds, const ChartAxis& axis,
                 const std::deque<StatusSample>& samples,
                 const std::function<std::optional<double>(const StatusReply&)>& value) {
  ChartSeries line{std::move(name), colour, {}, {}};
  bool missing = false;
  for (std::size_t index = 0; index < samples.size(); ++index) {
    const std::optional<double> reading = value(samples[index].reply);
    if (!reading) {
      missing = true;
      continue;
    }
    // A break is the index of the first point after a gap, counted in points rather than samples.
    // Readings 10, none, 12 give two points and the break 1; a gap before the first point or after
    // the last adds no break.
    if (missing && !line.points.empty()) {
      line.breaks.push_back(line.points.size());
    }
    missing = false;
    line.points.push_back({seconds[index], OnAxis(axis, *reading)});
  }
  return line;
}

std::pair<double, double> Extent(const std::vector<double>& values) {
  // Needs at least one value, as both iterators are dereferenced. The voltages start with the two
  // limits, and the degrees hold one value per reply.
  const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  return {*lowest, *highest};
}

}  // namespace

std::optional<HistoryChart> BuildLiveStatusChart(const std::deque<StatusSample>& samples,
                                                 const std::optional<TemperatureThresholds>& thresholds) {
  if (samples.empty()) {
    return std::nullopt;
  }
  const StatusSample& first = samples.front();
  const HistoryTime start{first.time.year, first.time.month,  first.time.day,
                          first.time.hour, first.time.minute, first.time.second};
  const double origin = static_cast<double>(ChartSeconds(start).value_or(0));
  std::vector<double> seconds;
  for (const StatusSample& sample : samples) {
    seconds.push_back(origin + std::chrono::duration<double>(sample.lineTime - first.lineTime).count());
  }

  HistoryChart chart;
  chart.title = "Stan KR-4 na żywo";

  const double supplyLimit = Volts(kSupplyLimeMinimumWord);
  const double batteryLimit = Volts(kBatteryLimeMinimumWord);
  // The limits join the range, so their level lines stay inside the band even when the readings
  // are far from them.
  std::vector<double> voltages{supplyLimit, batteryLimit};
  std::vector<double> degrees;
  for (const StatusSample& sample : samples) {
    voltages.push_back(Volts(sample.reply.supplyWord));
    voltages.push_back(Volts(sample.reply.batteryWord));
    degrees.push_back(Degrees(sample.reply.temperatureWord));
  }
  const auto [lowVolts, highVolts] = Extent(voltages);
  ChartAxis volts = BandAxis("Napięcie [V]", 2, lowVolts, highVolts);
  volts.lines.push_back(Line("Zasilacz", kSupplyColour, seconds, volts, samples,
                             [](const StatusReply& reply) { return Volts(reply.supplyWord); }));
  volts.lines.push_back(Line("Bateria", kBatteryColour, seconds, volts, samples,
                             [](const StatusReply& reply) { return Volts(reply.batteryWord); }));
  volts.levels.push_back({"Próg zasilacza", kSupplyColour, OnAxis(volts, supplyLimit)});
  volts.levels.push_back({"Próg baterii", kBatteryColour, OnAxis(volts, batteryLimit)});

  if (thresholds) {
    degrees.push_back(thresholds->minimum);
    degrees.push_back(thresholds->maximum);
  }
  const auto [lowDegrees, highDegrees] = Extent(degrees);
  ChartAxis temperature = BandAxis("Temp. [°C]", 1, lowDegrees, highDegrees);
  temperature.lines.push_back(Line("Temperatura", kTemperatureColour, seconds, temperature, samples,
                                   [](const StatusReply& reply) { return Degrees(reply.temperatureWord); }));
  if (thresholds) {
    temperature.levels.push_back({"Próg Min", colour::kBlue, OnAxis(temperature, thresholds->minimum)});
    temperature.levels.push_back({"Próg Max", colour::kRed, OnAxis(temperature, thresholds->maximum)});
  } else {
    chart.thresholdsNote = "Progi Min i Max: nieodczytane";
  }

  // A fixed range, so the same signal has the same height in each chart: 0 lies at about 0.69 and
  // 31 at about 9.31.
  ChartAxis signal = BandAxis("Sygnał GSM", 0, 0, kSignalTop);
  signal.lines.push_back(Line("Sygnał GSM", kSignalColour, seconds, signal, samples,
                              [](const StatusReply& reply) -> std::optional<double> {
                                // Drawn as a value, 99 would land near 28.2, among the voltages.
                                if (reply.signal == kNoSignalReading) {
                                  return std::nullopt;
                                }
                                return reply.signal;
                              }));

  chart.axes = {std::move(volts), std::move(temperature), std::move(signal)};
  const double left = seconds.front();
  // Half a gap of margin below and above the bands: -0.75 to 33.75. A single reply at 1000 s gets
  // the span 1000 to 1060.
  chart.whole = {left, std::max(seconds.back(), left + kLeastSeconds), -kBandGap / 2,
                 3 * kBandHeight + 2 * kBandGap + kBandGap / 2};
  return chart;
}

}  // namespace kr4

#include "history/history_chart_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "history/history_chart_time.h"

namespace kr4 {

namespace {

// Keeps a multiple that lies on an end, such as 0.7 = 7 × 0.1, from being lost to rounding.
constexpr double kEndSlack = 1e-9;

// The first and last multiple of a step between two ends, counted in steps.
struct Multiples {
  double first;
  double last;

  double Count() const { return last < first ? 0 : last - first + 1; }
};

Multiples MultiplesWithin(double from, double to, double step) {
  return {std::ceil(from / step - kEndSlack), std::floor(to / step + kEndSlack)};
}

// The i-th round step of the degree axis: 0.1, 0.2, 0.5, 1, 2, 5, 10...
double DegreeStep(int i) {
  constexpr std::array kMantissas{1.0, 2.0, 5.0};
  return kMantissas[i % 3] * std::pow(10.0, i / 3 - 1);
}

// The i-th round step of the time axis, in seconds; past the list, the last one's doubles.
double TimeStep(int i) {
  constexpr double kMinute = 60;
  constexpr double kHour = 60 * kMinute;
  constexpr double kDay = 24 * kHour;
  constexpr std::array kSteps{
      1.0,         2.0,          5.0,          10.0,         15.0,      30.0,      kMinute,   2 * kMinute,
      5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute, kHour,     2 * kHour, 3 * kHour, 6 * kHour,
      12 * kHour,  kDay,         2 * kDay,     7 * kDay,     14 * kDay, 28 * kDay,
  };
  const auto last = static_cast<int>(kSteps.size()) - 1;
  return i <= last ? kSteps[static_cast<std::size_t>(i)] : kSteps.back() * std::pow(2.0, i - last);
}

// The finest of the steps that gives no more than mostTicks multiples; at least one is
// always allowed, or a range around zero, where every step has a multiple, would never end.
double FinestStep(double from, double to, int mostTicks, double (*stepAt)(int)) {
  const double most = std::max(mostTicks, 1);
  int i = 0;
  double step = stepAt(i);
  while (MultiplesWithin(from, to, step).Count() > most) {
    step = stepAt(++i);
  }
  return step;
}

// A tick at every multiple of the finest round step that keeps to mostTicks, each labelled
// by label(at, step).
template <typename Label>
std::vector<ChartTick> RoundTicks(double from, double to, int mostTicks, double (*stepAt)(int), Label label) {
  if (!(to > from)) {
    return {};
  }
  const double step = FinestStep(from, to, mostTicks, stepAt);
  const Multiples within = MultiplesWithin(from, to, step);
  std::vector<ChartTick> ticks;
  for (double k = within.first; k <= within.last; ++k) {
    const double at = k * step + 0.0;  // + 0.0 turns the -0 of ceil(-0.3) into a 0 printed unsigned
    ticks.push_back({at, label(at, step)});
  }
  return ticks;
}

}  // namespace

std::vector<ChartTick> DegreeTicks(double bottom, double top, int mostTicks) {
  return RoundTicks(bottom, top, mostTicks, DegreeStep, [](double at, double step) {
    char label[32];
    std::snprintf(label, sizeof label, step < 1 ? "%.1f" : "%.0f", at);
    std::string text = label;
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
  });
}

std::vector<ChartTick> TimeTicks(double left, double right, int mostTicks) {
  return RoundTicks(left, right, mostTicks, TimeStep, [](double at, double step) {
    return ChartTimeLabel(static_cast<std::int64_t>(at), step < 60);
  });
}

}  // namespace kr4

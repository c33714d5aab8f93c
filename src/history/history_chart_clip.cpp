#include "history/history_chart_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace kr4 {

namespace {

// Liang and Barsky's clipping: the segment is from + t × (to - from) for t in [0, 1], and
// each edge of the range bounds t from one side.
std::optional<ChartSegment> Clip(const ChartSegment& segment, const ChartRange& range) {
  const ChartPoint& from = segment.from;
  const double dx = segment.to.seconds - from.seconds;
  const double dy = segment.to.degrees - from.degrees;
  // Each edge as p × t <= q.
  const std::array<std::array<double, 2>, 4> edges{{
      {-dx, from.seconds - range.left},
      {dx, range.right - from.seconds},
      {-dy, from.degrees - range.bottom},
      {dy, range.top - from.degrees},
  }};
  double enter = 0;
  double leave = 1;
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) {
        return std::nullopt;  // parallel to the edge and outside it
      }
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) {
      return std::nullopt;
    }
  }
  return ChartSegment{{from.seconds + enter * dx, from.degrees + enter * dy},
                      {from.seconds + leave * dx, from.degrees + leave * dy}};
}

}  // namespace

std::vector<ChartSegment> SegmentsWithin(const std::vector<ChartPoint>& points, const ChartRange& range) {
  std::vector<ChartSegment> segments;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (const std::optional<ChartSegment> inside = Clip({points[i - 1], points[i]}, range)) {
      segments.push_back(*inside);
    }
  }
  return segments;
}

std::vector<ChartPoint> ThinnedToColumns(const std::vector<ChartPoint>& points, const ChartRange& range,
                                         double columns) {
  const double perSecond = columns / range.Seconds();
  const auto column = [&](const ChartPoint& point) { return std::floor((point.seconds - range.left) * perSecond); };
  std::vector<ChartPoint> kept;
  std::size_t first = 0;
  while (first < points.size()) {
    // One run of points in one column: the first, the lowest, the highest, the last.
    const double at = column(points[first]);
    std::size_t end = first + 1;
    std::size_t lowest = first;
    std::size_t highest = first;
    for (; end < points.size() && column(points[end]) == at; ++end) {
      if (points[end].degrees < points[lowest].degrees) {
        lowest = end;
      }
      if (points[end].degrees > points[highest].degrees) {
        highest = end;
      }
    }
    std::array<std::size_t, 4> chosen{first, std::min(lowest, highest), std::max(lowest, highest), end - 1};
    const auto last = std::unique(chosen.begin(), chosen.end());
    for (auto index = chosen.begin(); index != last; ++index) {
      kept.push_back(points[*index]);
    }
    first = end;
  }
  return kept;
}

}  // namespace kr4

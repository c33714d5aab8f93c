#pragma once

namespace kr4 {

// A point of the temperature chart: seconds on the time axis (ChartSeconds), degrees on the
// other.
struct ChartPoint {
  double seconds = 0;
  double degrees = 0;

  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// The part of both axes a chart shows.
struct ChartRange {
  double left = 0;  // seconds
  double right = 0;
  double bottom = 0;  // degrees
  double top = 0;

  double Seconds() const { return right - left; }
  double Degrees() const { return top - bottom; }
  bool Contains(const ChartPoint& point) const {
    return point.seconds >= left && point.seconds <= right && point.degrees >= bottom && point.degrees <= top;
  }

  friend bool operator==(const ChartRange&, const ChartRange&) = default;
};

}  // namespace kr4

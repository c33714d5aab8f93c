#pragma once

#include <string>
#include <vector>

namespace kr4 {

// A labelled line across the plot, at a value of its axis.
struct ChartTick {
  double at = 0;
  std::string label;  // UTF-8

  friend bool operator==(const ChartTick&, const ChartTick&) = default;
};

// Lines at whole multiples of a round step (1, 2 or 5 times a power of ten, a tenth of a
// degree the finest) from bottom to top, with the finest step that gives no more than
// mostTicks of them. A step below a degree writes one decimal, with a comma: "22,5".
std::vector<ChartTick> DegreeTicks(double bottom, double top, int mostTicks);

// Lines at round moments from left to right (seconds as ChartSeconds counts them): whole
// minutes, quarters, hours, midnights and so on, with the finest step that gives no more
// than mostTicks of them.
std::vector<ChartTick> TimeTicks(double left, double right, int mostTicks);

}  // namespace kr4

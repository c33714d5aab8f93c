#include "history/history_chart_zoom.h"

#include <algorithm>

namespace kr4 {

namespace {

constexpr double kLeastSeconds = 60;
constexpr double kLeastDegrees = 1;

// One axis of a range.
struct Span {
  double from;
  double to;

  double Width() const { return to - from; }
};

// The span widened to `least` (or the whole, if that is less) around its middle, then
// narrowed to the whole and moved inside it.
Span Fit(Span span, Span whole, double least) {
  least = std::min(least, whole.Width());
  if (span.Width() < least) {
    const double middle = (span.from + span.to) / 2;
    span = {middle - least / 2, middle + least / 2};
  }
  const double width = std::min(span.Width(), whole.Width());
  const double from = std::clamp(span.from, whole.from, whole.to - width);
  return {from, from + width};
}

// The span scaled by `share` around `at`, which keeps its place within it.
Span Scale(Span span, double at, double share, Span whole, double least) {
  const double width = std::max(span.Width() * share, std::min(least, span.Width()));
  const double from = at - (at - span.from) * width / span.Width();
  return Fit({from, from + width}, whole, least);
}

ChartRange Join(Span seconds, Span degrees) { return {seconds.from, seconds.to, degrees.from, degrees.to}; }
Span Seconds(const ChartRange& range) { return {range.left, range.right}; }
Span Degrees(const ChartRange& range) { return {range.bottom, range.top}; }

}  // namespace

ChartZoom::ChartZoom(const ChartRange& whole) : whole_(whole), visible_(whole) {}

void ChartZoom::ZoomAround(const ChartPoint& at, double share) {
  const ChartRange next = Join(Scale(Seconds(visible_), at.seconds, share, Seconds(whole_), kLeastSeconds),
                               Scale(Degrees(visible_), at.degrees, share, Degrees(whole_), kLeastDegrees));
  if (share < 1) {
    StepIn(next);
    return;
  }
  // Out: a range remembered from on the way in that is no wider is not a step back out.
  while (!before_.empty() && before_.back().Seconds() <= next.Seconds() &&
         before_.back().Degrees() <= next.Degrees()) {
    before_.pop_back();
  }
  visible_ = next;
}

void ChartZoom::ZoomInto(const ChartRange& area) {
  const Span seconds{std::min(area.left, area.right), std::max(area.left, area.right)};
  const Span degrees{std::min(area.bottom, area.top), std::max(area.bottom, area.top)};
  StepIn(Join(Fit(seconds, Seconds(whole_), kLeastSeconds), Fit(degrees, Degrees(whole_), kLeastDegrees)));
}

void ChartZoom::StepIn(const ChartRange& next) {
  if (next == visible_) {  // already as far in as it goes
    return;
  }
  before_.push_back(visible_);
  visible_ = next;
}

void ChartZoom::StepBack() {
  if (before_.empty()) {
    visible_ = whole_;
    return;
  }
  visible_ = before_.back();
  before_.pop_back();
}

void ChartZoom::Reset() {
  before_.clear();
  visible_ = whole_;
}

void ChartZoom::Grow(const ChartRange& whole) {
  if (visible_ == whole_) {
    visible_ = whole;
  }
  whole_ = whole;
}

}  // namespace kr4

/*
 * Picks black or white text for a background by working out each one's contrast ratio from
 * relative luminance and keeping the larger.
 */
#include "platform/widgets/readable_text.h"

#include <algorithm>
#include <cmath>

namespace kr4 {

namespace {

double LinearChannel(double value) {
  return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
         0.0722 * LinearChannel(rgb.blueF());
}

// From 1 (the same colour) to 21 (black on white).
double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // The lighter luminance goes on top, so argument order does not matter. The 0.05 keeps the
  // divisor above zero for black: 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

QColor ReadableTextOn(const QColor& background) {
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  // A tie goes to black.
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace kr4

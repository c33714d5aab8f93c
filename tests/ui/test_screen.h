#pragma once

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QScreen>

namespace kr4::testing {

// The screen ctest asked for in KR4_TEST_SCREEN ("1366x768@1", "1920x1080@1.5": device
// pixels and scale) is the one the window is on; run alone, a test takes any screen.
inline void ExpectTheScreenAskedFor(const QScreen& screen) {
  const QString asked = qEnvironmentVariable("KR4_TEST_SCREEN");
  if (asked.isEmpty()) return;
  const QRegularExpressionMatch parts = QRegularExpression("^(\\d+)x(\\d+)@([\\d.]+)$").match(asked);
  ASSERT_TRUE(parts.hasMatch()) << asked.toStdString();
  const double scale = parts.captured(3).toDouble();
  EXPECT_DOUBLE_EQ(screen.devicePixelRatio(), scale) << "the scale was not applied";
  // Qt rounds a size that the scale does not divide, such as 1366 at 150 %.
  EXPECT_EQ(screen.geometry().size(), (QSizeF(parts.captured(1).toInt(), parts.captured(2).toInt()) / scale).toSize())
      << "the screen size was not applied";
}

}  // namespace kr4::testing

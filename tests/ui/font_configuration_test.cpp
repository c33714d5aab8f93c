#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

// The window tests that measure sizes run once more under each font configuration of
// tests/fonts, which names the fonts it chose in KR4_TEST_FONTS ("text font,fixed font").
// A font package missing from the machine would let those runs measure the fallback font
// again and pass without trying the font they stand for.
namespace {

TEST(FontConfiguration, TheWindowsUseTheFontsTheRunStandsFor) {
  const QString asked = qEnvironmentVariable("KR4_TEST_FONTS");
  if (asked.isEmpty()) GTEST_SKIP() << "not a run under a chosen font configuration";
  const QStringList families = asked.split(QLatin1Char(','));
  ASSERT_EQ(families.size(), 2) << asked.toStdString();
  EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), families[0].toStdString());
  EXPECT_EQ(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family().toStdString(),
            families[1].toStdString());
}

}  // namespace

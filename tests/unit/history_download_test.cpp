/*
 * Follows one history download through its states and checks what it collects. Begin empties it,
 * TakeHeader sets the announced count, TakeEntry adds an entry and its line, and TakeStop or
 * TakeEnd finishes it.
 */
#include "operations/history_download.h"

#include <gtest/gtest.h>

namespace kr4 {
namespace {

const ClockTime kNow{2026, 12, 18, 7, 8, 9};

// A cyclic temperature reading of +21,5 °C on 2024-03-05 at 07:08:09.
Bytes ReadingEntry() { return {24, 0x43, 5, 7, 8, 9, 0xD7, 0x00}; }

TEST(HistoryDownloadLog, KeepsTheLinesAndEntriesOfOneDownloadAndCountsThem) {
  HistoryDownload download;
  download.Begin();
  // The header gives a size in bytes, low byte first: 24 bytes at eight per entry make three.
  ASSERT_TRUE(download.TakeHeader({24, 0}, kNow));  // three entries announced
  bool counted = false;
  ASSERT_TRUE(download.TakeEntry(ReadingEntry(), &counted));
  EXPECT_TRUE(counted);
  EXPECT_FALSE(download.TakeEntry(Bytes{24, 0x43, 5}, &counted)) << "a short reply is no entry";
  EXPECT_FALSE(counted);
  // The second argument may be left out. The short reply before was not counted, so this entry
  // brings the count to two.
  download.TakeEntry(ReadingEntry());
  EXPECT_EQ(download.Received(), 2);
  EXPECT_EQ(download.Announced(), 3);
  download.TakeStop();
  EXPECT_EQ(download.state(), HistoryDownload::State::kStopped);
  EXPECT_EQ(PartialHistoryText(download), "Przerwano: 2 z 3");
  // Five header lines and two entries; a stopped download has no end line.
  ASSERT_EQ(download.Lines().size(), 7U);
  EXPECT_EQ(download.Lines()[2], " 3 zdarzeń w pamięci");
  EXPECT_EQ(download.Lines()[5], HistoryViewLine(download.Entries()[0]).text);
  EXPECT_EQ(download.Entries().size(), 2U);
}

TEST(HistoryDownloadLog, TheEndClosesTheLinesAndANewDownloadStartsEmpty) {
  HistoryDownload download;
  download.Begin();
  EXPECT_TRUE(download.Running());
  download.TakeHeader({8, 0}, kNow);
  download.TakeEntry(ReadingEntry());
  download.TakeEnd();
  EXPECT_FALSE(download.Running());
  EXPECT_EQ(download.state(), HistoryDownload::State::kComplete);
  // Five header lines, one entry and the end line make seven.
  EXPECT_EQ(download.Lines().size(), 7U);
  EXPECT_EQ(download.Lines().back(), HistoryEndLine().text);

  download.Begin();
  EXPECT_TRUE(download.Lines().empty());
  EXPECT_TRUE(download.Entries().empty());
  EXPECT_EQ(download.Received(), 0);
  EXPECT_EQ(download.Announced(), 0);
}

}  // namespace
}  // namespace kr4

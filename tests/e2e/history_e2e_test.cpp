/*
 * Checks that a 500-entry history log downloaded at line speed arrives complete, first in the text
 * view, then in the chart and the CSV file. Each test starts a simulator, logs a real main window
 * in and downloads the log. The expected side comes from the simulator's own generator, run here
 * with the same count and decoded by the program's decoder. The tests therefore find entries lost
 * or changed on the way, not a fault in the decoder itself.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "core/history_log.h"
#include "history/history_csv_file.h"
#include "history/history_record.h"
#include "listed_simulator_window.h"
#include "sim_process.h"
#include "ui/history/history_chart_view.h"
#include "ui/history/history_chart_window.h"

namespace kr4::testing {
namespace {

// Goes to the simulator as --history and to GenerateHistory here; the two must agree, or the
// expected log has another length.
constexpr int kEntries = 500;

// The log as the simulator holds it, line by line as the view must show it.
QStringList ExpectedEntryLines() {
  QStringList lines;
  for (const sim::HistoryEntry& entry : sim::GenerateHistory(kEntries)) {
    if (const auto decoded = DecodeHistoryEntry(Bytes(entry.begin(), entry.end()))) {
      lines << QString::fromStdString(HistoryViewLine(*decoded).text);
    }
  }
  return lines;
}

// START, then the whole log up to its end line: 500 entries of 12 bytes take about 12.5 s on
// the line.
::testing::AssertionResult DownloadWholeLog(MainWindow& window) {
  auto* view = window.findChild<QTextEdit*>("trm");
  QTest::mouseClick(window.findChild<QWidget*>("ButtonPobierz"), Qt::LeftButton);
  // The download counts as finished when the end line is the view's last block. 40 s is about
  // three times what the line needs.
  if (QTest::qWaitFor([&] { return view->document()->lastBlock().text() == "Koniec historii"; }, 40000)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << view->document()->blockCount() << " lines arrived";
}

// The simulator writes its entries one after another at 4800 baud, with no pause between
// them, through a pseudo-terminal to the real serial port code.
TEST(HistoryEndToEnd, EveryEntryOfAFullSpeedDownloadBecomesALine) {
  SimProcess sim({"--pace", "--history", QString::number(kEntries)});
  ASSERT_TRUE(sim.Started());
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0) << "the simulator's port is not listed";
  ASSERT_TRUE(listed.Login());
  MainWindow& window = *listed.window;
  const ScriptedServices& services = listed.services;

  ASSERT_TRUE(DownloadWholeLog(window));

  auto* view = window.findChild<QTextEdit*>("trm");
  const QStringList lines = view->toPlainText().split('\n');
  // Five lines come before the entries and one after. With fewer than six lines the length given
  // to mid below would be negative, and mid takes -1 as everything to the end.
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[2], " 500 zdarzeń w pamięci");
  // For 500 entries the view has 506 lines: mid(5, 500) takes indexes 5 to 504 and leaves out the
  // end line at 505.
  const QStringList entryLines = lines.mid(5, lines.size() - 6);
  const QStringList expected = ExpectedEntryLines();
  EXPECT_EQ(entryLines.size(), expected.size());
  EXPECT_EQ(entryLines.join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_TRUE(window.findChild<QWidget*>("ButtonPobierz")->isEnabled());
  EXPECT_TRUE(services.boxes.empty()) << services.BoxTexts().join(", ").toStdString();
}

// The log as the simulator holds it, decoded once, as the chart and the CSV file must take it.
std::vector<HistoryEntry> ExpectedEntries() {
  std::vector<HistoryEntry> entries;
  for (const sim::HistoryEntry& entry : sim::GenerateHistory(kEntries)) {
    if (auto decoded = DecodeHistoryEntry(Bytes(entry.begin(), entry.end()))) {
      entries.push_back(std::move(*decoded));
    }
  }
  return entries;
}

TEST(HistoryEndToEnd, AFullSpeedDownloadIsChartedAndSavedAsCsvWhole) {
  SimProcess sim({"--pace", "--history", QString::number(kEntries)});
  ASSERT_TRUE(sim.Started());
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0) << "the simulator's port is not listed";
  ASSERT_TRUE(listed.Login());
  MainWindow& window = *listed.window;
  ASSERT_TRUE(DownloadWholeLog(window));

  const std::vector<HistoryEntry> expected = ExpectedEntries();
  int readings = 0;
  for (const HistoryEntry& entry : expected) {
    // has_value() adds 1 or 0, so entries without a temperature are not counted; they must give no
    // point in the chart.
    readings += entry.temperatureTenths.has_value();
  }
  ASSERT_GT(readings, kEntries / 2) << "the simulator's log is mostly readings";

  QTest::mouseClick(window.findChild<QWidget*>("ButtonWykres"), Qt::LeftButton);
  auto* chartWindow = window.findChild<HistoryChartWindow*>();
  ASSERT_NE(chartWindow, nullptr);
  ASSERT_NE(chartWindow->View(), nullptr);
  const HistoryChart& chart = chartWindow->View()->Chart();
  std::size_t markers = 0;
  for (const ChartSeries& kind : chart.markers) {
    markers += kind.points.size();
  }
  const std::vector<ChartPoint>& temperature = chart.temperature.points;
  // Fatal, because the loop below uses point as an index into temperature and would run past the
  // end if points were missing.
  ASSERT_EQ(temperature.size(), static_cast<std::size_t>(readings));
  std::size_t point = 0;
  std::size_t marked = 0;
  for (const HistoryEntry& entry : expected) {
    marked += entry.mark != HistoryMark::kNone;
    if (entry.temperatureTenths) {
      // Temperatures are kept in tenths, so 215 must be charted as 21.5 degrees, and the points
      // must follow the order of the log.
      EXPECT_DOUBLE_EQ(temperature[point].degrees, *entry.temperatureTenths / 10.0) << point;
      ++point;
    }
  }
  // Compares the total over all marker kinds, not the kind of each marker.
  EXPECT_EQ(markers, marked);

  const QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("historia.csv");
  // The answer must be waiting before the click, which asks for the file name and saves.
  listed.services.AnswerFileDialog(path);
  QTest::mouseClick(window.findChild<QWidget*>("ButtonZapisz"), Qt::LeftButton);
  QFile csv(path);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const Bytes expectedCsv = HistoryCsvFileBytes(expected);
  EXPECT_EQ(csv.readAll(), QByteArray(reinterpret_cast<const char*>(expectedCsv.data()),
                                      static_cast<qsizetype>(expectedCsv.size())));
  EXPECT_EQ(listed.services.BoxTexts(), QStringList{"Zapisano plik historii"});
}

}  // namespace
}  // namespace kr4::testing

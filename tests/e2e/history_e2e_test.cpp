#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "core/history_log.h"
#include "history/history_record.h"
#include "listed_simulator_window.h"
#include "sim_process.h"

namespace kr4::testing {
namespace {

constexpr int kEntries = 500;

// The log as the simulator holds it, line by line as the view must show it.
QStringList ExpectedEntryLines() {
  QStringList lines;
  for (const sim::HistoryEntry& entry : sim::GenerateHistory(kEntries)) {
    if (const auto line = DecodeHistoryRecord(Bytes(entry.begin(), entry.end()))) {
      lines << QString::fromStdString(line->text);
    }
  }
  return lines;
}

// The simulator writes its entries one after another at 4800 baud, with no pause between
// them, through a pseudo-terminal to the real serial port code.
TEST(HistoryEndToEnd, EveryEntryOfAFullSpeedDownloadBecomesALine) {
  SimProcess sim({"--pace", "--history", QString::number(kEntries)});
  ASSERT_TRUE(sim.Started());
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0) << "the simulator's port is not listed";
  ASSERT_TRUE(listed.Login());
  TMain& window = *listed.window;
  const ScriptedServices& services = listed.services;

  auto* view = window.findChild<QTextEdit*>("trm");
  QTest::mouseClick(window.findChild<QWidget*>("ButtonPobierz"), Qt::LeftButton);
  // 500 entries of 12 bytes take about 12.5 s on the line.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return view->document()->lastBlock().text() == "Koniec historii"; }, 40000))
      << view->document()->blockCount() << " lines arrived";

  const QStringList lines = view->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[2], " 500 zdarzeń w pamięci");
  const QStringList entryLines = lines.mid(5, lines.size() - 6);
  const QStringList expected = ExpectedEntryLines();
  EXPECT_EQ(entryLines.size(), expected.size());
  EXPECT_EQ(entryLines.join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_TRUE(window.findChild<QWidget*>("ButtonPobierz")->isEnabled());
  EXPECT_TRUE(services.boxes.empty()) << services.BoxTexts().join(", ").toStdString();
}

}  // namespace
}  // namespace kr4::testing

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "core/history_log.h"
#include "history/history_record.h"
#include "platform/local_clock.h"
#include "platform/qt_serial_port.h"
#include "platform/system_port_source.h"
#include "scripted_services.h"
#include "sim_process.h"
#include "ui/GSM.h"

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
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFileInfo(sim.RegistryDirectory()).path().toUtf8());
  QtSerialPort port;
  SystemPortSource ports;
  ScriptedServices services;
  TMain window(TMain::Environment{port, ports, services, &LocalClockNow});
  qputenv("XDG_RUNTIME_DIR", oldRuntime);

  auto* combo = window.findChild<QComboBox*>("ComCombo");
  const int index = combo->findText(sim.PortPath());
  ASSERT_GE(index, 0) << "the simulator's port is not listed";
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  QTest::mouseClick(window.findChild<QWidget*>("Button_polacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.link().LoggedIn(); }, 10000));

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

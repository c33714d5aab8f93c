#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "configuration_window.h"
#include "core/history_log.h"
#include "history/history_record.h"
#include "main_window_fixture.h"

namespace kr4::testing {
namespace {

constexpr double kNoiseRate = 0.002;

class NoisyLine : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A reply comes within milliseconds here, so an unanswered try may end after a few
    // ticks instead of a second or six: the test runs many transfers in little time.
    hurry_.callOnTimeout([this] {
      if (window->link().ReplyCountdown() > 2) window->link().SetReplyCountdown(2);
    });
    hurry_.start(50);
  }

  void Noise(unsigned seed, double rate = kNoiseRate) {
    sim::Faults faults;
    faults.sendNoise = rate;
    faults.receiveNoise = rate;
    faults.noiseSeed = seed;
    port.controller().SetFaults(faults);
  }

  // Logs in; over a noisy line a try may fail, and then the operator must have been told.
  bool LogInTelling() {
    for (int attempt = 0; attempt < 10 && !window->link().LoggedIn(); ++attempt) {
      const auto boxes = services.boxes.size();
      QTest::mouseClick(Find("Button_polacz"), Qt::LeftButton);
      if (!window->link().LoggedIn()) {
        EXPECT_GT(services.boxes.size(), boxes) << "a failed login said nothing";
      }
    }
    return window->link().LoggedIn();
  }

  // Runs a transfer; true when it completed, and when it did not the operator was told.
  bool Transfer(const char* button) {
    const auto boxes = services.boxes.size();
    QTest::mouseClick(Find(button), Qt::LeftButton);
    const bool completed = window->link().LoggedIn() && services.boxes.size() == boxes;
    if (!completed) {
      EXPECT_GT(services.boxes.size(), boxes) << button << " failed silently";
    }
    return completed;
  }

  void FillCycle(int cycle) {
    const auto edit = [this](const char* name) { return Find<QLineEdit>(name); };
    const QString n = QString::number(cycle);
    TypeInto(edit("Edit_Tel1"), "+4860010" + n.rightJustified(4, '0'));
    TypeInto(edit("Edit_Tel2"), "50020" + n);
    TypeInto(edit("Edit_IN1N"), "Brak 230V nr " + n);
    TypeInto(edit("Edit_IN2A"), "Niska temperatura " + n);
    TypeInto(edit("Edit_IN4A"), QStringLiteral("Naładowana ") + n);
    TypeInto(edit("Edit_Out2zal"), "St" + n.right(2));
    TypeInto(edit("Edit_LimitSMS"), QString::number(cycle % 100));
    TypeInto(edit("Edit_LimitVoice"), QString::number((cycle * 7) % 256));
    ClickSpin(*window, "SpinButton3", cycle % 2 == 0, 1);
    ClickSpin(*window, "SpinButton1", true, 1);
  }

  QTimer hurry_;
};

TEST_F(NoisyLine, CompletedWritesReadBackEqualAndEveryFailureIsReported) {
  int completedWrites = 0;
  int completedReads = 0;
  for (int cycle = 1; cycle <= 25; ++cycle) {
    Noise(static_cast<unsigned>(cycle));
    if (!LogInTelling()) continue;
    FillCycle(cycle);
    const auto written = ConfigurationOf(*window);
    if (!Transfer("Icon_put")) continue;
    ++completedWrites;

    // Over the noisy line: whatever a completed read shows is what was written.
    if (Transfer("Icon_get")) {
      ++completedReads;
      EXPECT_EQ(ConfigurationOf(*window), written) << "cycle " << cycle << ": a corrupted value was shown";
    }
    // Over a clean line: the controller holds exactly what the completed write sent.
    port.controller().SetFaults({});
    if (!LogInTelling()) continue;
    ASSERT_TRUE(Transfer("Icon_get"));
    EXPECT_EQ(ConfigurationOf(*window), written) << "cycle " << cycle << ": the controller holds other values";
  }
  std::printf("noisy line: %d of 25 writes and %d reads completed; %zu boxes shown\n", completedWrites,
              completedReads, services.boxes.size());
  EXPECT_GT(completedWrites, 5) << "the noise is too strong to show anything";
  EXPECT_LT(completedWrites, 25) << "the noise never made a transfer fail";
}

TEST_F(NoisyLine, AHistoryDownloadShowsOnlyTrueLinesAndEndsOrSaysWhy) {
  const auto entries = sim::GenerateHistory(300);
  port.controller().SetHistory(entries);
  QStringList trueLines;
  for (const auto& entry : entries) {
    if (const auto line = DecodeHistoryRecord(Bytes(entry.begin(), entry.end()))) {
      trueLines << QString::fromStdString(line->text);
    }
  }
  for (unsigned seed = 1; seed <= 4; ++seed) {
    port.controller().SetFaults({});
    ASSERT_TRUE(LogInTelling());
    Noise(seed, 0.003);
    const auto boxes = services.boxes.size();
    QTest::mouseClick(Find("ButtonPobierz"), Qt::LeftButton);
    auto* view = Find<QTextEdit>("trm");
    const bool ended = QTest::qWaitFor(
        [&] { return view->document()->lastBlock().text() == "Koniec historii" || services.boxes.size() > boxes; },
        30000);
    EXPECT_TRUE(ended) << "seed " << seed << ": the download neither ended nor said why";
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
      const QString text = block.text();
      if (text.startsWith("20")) {
        EXPECT_TRUE(trueLines.contains(text)) << "seed " << seed << ": corrupted line " << text.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace kr4::testing

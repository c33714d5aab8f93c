// The device commands that change the controller's state ask first, "Nie" being the default;
// the commands without a reply say in the status line what went out, or that it did not.
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "link/frames.h"

#include "main_window_fixture.h"

namespace kr4::testing {
namespace {

using DeviceConfirmations = MainWindowTest;

TEST_F(DeviceConfirmations, RestartAndZeroCountersAskFirstAndSendOnlyAfterTak) {
  struct Case {
    const char* button;
    QString question;
    // The whole frame, ending in the low byte of the sum of the others: 0x4D + 0x64 + 0x01 + 0x42
    // = 0xF4 for the restart.
    Bytes frame;
  };
  const Case cases[] = {
      {"ButtonRestart",
       "Zrestartować KR-4?\nSterownik przerwie pracę na czas ponownego uruchomienia.",
       {0x4D, 0x64, 0x01, 0x42, 0xF4}},
      {"ButtonResetlimit",
       "Wyzerować w KR-4 dzisiejsze liczniki SMS i połączeń?",
       {0x4D, 0x51, 0x01, 0x47, 0xE6}},
  };
  Login();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The refusal comes first, and the written frames are cleared before each click, so a frame
    // found after "Tak" can only come from that click.
    for (const bool yes : {false, true}) {
      services.questions.clear();
      services.questionAnswers = {yes};
      port.ClearWritten();
      QTest::mouseClick(Find(c.button), Qt::LeftButton);
      EXPECT_EQ(services.questions, std::vector<QString>{c.question});
      // The frame is searched for anywhere in the list, as other traffic may be written around it.
      const bool sent =
          std::find(port.Written().begin(), port.Written().end(), c.frame) != port.Written().end();
      EXPECT_EQ(sent, yes);
    }
  }
  EXPECT_TRUE(services.boxes.empty());
}

TEST_F(DeviceConfirmations, TheClockAndTheRestartSayInTheStatusLineWhatWentOut) {
  Login();
  QStatusBar* line = window->statusBar();
  services.questionAnswers = {false};
  QTest::mouseClick(Find("ButtonRestart"), Qt::LeftButton);
  EXPECT_EQ(line->currentMessage().toStdString(), "") << "a restart answered Nie sends nothing and says nothing";

  services.questionAnswers = {true};
  QTest::mouseClick(Find("ButtonRestart"), Qt::LeftButton);
  EXPECT_EQ(line->currentMessage().toStdString(), "Wysłano do KR-4 polecenie restartu.");

  port.ClearWritten();
  QTest::mouseClick(Find("ButtonCzas"), Qt::LeftButton);
  ASSERT_EQ(port.Written().size(), 1U);
  EXPECT_EQ(port.Written().front(), BuildRequestFrame(74, {24, 3, 5, 7, 8, 9}));
  EXPECT_EQ(line->currentMessage().toStdString(), "Wysłano do KR-4 czas komputera: 2024-03-05 07:08:09.");
}

// A command pressed while another exchange waits goes out after it; when the cable goes
// first, the status line says what the controller did not get.
TEST_F(DeviceConfirmations, ACommandThatWaitedItsTurnAndCouldNotGoOutIsTold) {
  Login();
  bool pressed = false;
  port.onWrite = [&](const Bytes& frame) {
    if (pressed || frame[1] != 4) return;  // the read's first request
    pressed = true;
    // Pressed while the read waits for its reply.
    QTimer::singleShot(0, window.get(), [this] {
      services.questionAnswers = {true};
      window->deviceCommands().RestartController();
      window->deviceCommands().SetControllerClock();
      port.SimulateLoss(PortFault::kGone);
    });
  };
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !services.boxes.empty(); }, 10000));
  EXPECT_EQ(window->statusBar()->currentMessage().toStdString(),
            "Nie wysłano do KR-4: Restart, Ustawienie zegara. KR-4 tego nie otrzymał.");
  for (const Bytes& frame : port.Written()) {
    EXPECT_NE(frame[1], 100) << "no restart went out";
    EXPECT_NE(frame[1], 74) << "no clock went out";
  }
}

}  // namespace
}  // namespace kr4::testing

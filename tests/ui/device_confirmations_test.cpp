// The device commands that change the controller's state ask first, "Nie" being the default.
#include <algorithm>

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

}  // namespace
}  // namespace kr4::testing

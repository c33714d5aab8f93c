// A press of an operation that waits for the controller, made while another exchange waits
// (the status poll's, most often), is kept and runs as soon as that exchange ends.
#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <random>

#include "main_window_fixture.h"

namespace kr4::testing {
namespace {

constexpr std::uint8_t kFirstWrite = 5;
constexpr std::uint8_t kStatusRequest = 80;

class PressDuringAWait : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    port.SetDeliveryDelay(8);  // a paced line: each answer takes a while to come
    Login();
    QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);  // known values: a write goes straight on
    Find<QAction>("Sprawdzaj1")->setChecked(false);       // and ends with its last acknowledgement
    port.onWrite = [this](const Bytes& frame) {
      if (frame[1] == kFirstWrite) ++writesStarted;
    };
  }

  void TearDown() override { port.onWrite = nullptr; }

  bool StatusPollWaiting() {
    return window->line().link().LinkBusy() && !port.Written().empty() &&
           port.Written().back()[1] == kStatusRequest;
  }

  int writesStarted = 0;
};

TEST_F(PressDuringAWait, ThirtyPressesOfTheWriteArrowAtAnyMomentStartThirtyWrites) {
  auto* writeArrow = Find("Icon_put");
  std::mt19937 random(20261217);
  QElapsedTimer clock;
  clock.start();
  qint64 nextPressAt = 0;
  int presses = 0;
  int pressesDuringThePoll = 0;
  // Every third press waits for the status poll's wait, the rest come at random moments.
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (presses == 30 || writesStarted < presses || !writeArrow->isEnabled() ||
        clock.elapsed() < nextPressAt) {
      return;
    }
    const bool duringThePoll = StatusPollWaiting();
    if (presses % 3 == 0 && !duringThePoll) {
      return;
    }
    pressesDuringThePoll += duringThePoll ? 1 : 0;
    QTest::mouseClick(writeArrow, Qt::LeftButton);
    ++presses;
    nextPressAt = clock.elapsed() + std::uniform_int_distribution<int>(0, 400)(random);
  });
  presser.start(2);

  ASSERT_TRUE(QTest::qWaitFor([&] { return writesStarted == 30 && writeArrow->isEnabled(); }, 120000))
      << writesStarted << " writes for " << presses << " presses";
  presser.stop();
  EXPECT_EQ(presses, 30);
  EXPECT_GE(pressesDuringThePoll, 10);
  EXPECT_EQ(services.beeps, 0);
  EXPECT_TRUE(services.boxes.empty()) << services.BoxTexts().join(" | ").toStdString();
  EXPECT_TRUE(window->session().LoggedIn());
}

TEST_F(PressDuringAWait, OnePressIsKeptAFurtherOneBeepsAndAPressWhoseControlWentOffBeeps) {
  auto* writeArrow = Find("Icon_put");
  auto* readArrow = Find("Icon_get");
  bool pressed = false;
  QTimer presser;
  QObject::connect(&presser, &QTimer::timeout, [&] {
    if (!pressed && StatusPollWaiting()) {
      pressed = true;
      QTest::mouseClick(writeArrow, Qt::LeftButton);
      QTest::mouseClick(readArrow, Qt::LeftButton);
    }
  });
  presser.start(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return writesStarted == 1 && writeArrow->isEnabled(); }, 10000));
  presser.stop();
  EXPECT_EQ(services.beeps, 1) << "the read pressed while the write was kept";

  // Kept during the poll, and that poll ends the session (its answer never came): by its
  // turn the arrow is off, so it beeps and sends nothing.
  port.ClearWritten();
  pressed = false;
  port.onWrite = [&](const Bytes& frame) {
    if (frame[1] == kStatusRequest && !pressed) {
      pressed = true;
      port.HoldAnswers(true);  // this poll's answer never comes
      QTimer::singleShot(0, [&] { QTest::mouseClick(writeArrow, Qt::LeftButton); });
    }
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->session().LoggedIn(); }, 10000));
  QTest::qWait(100);
  EXPECT_EQ(services.beeps, 2);
  EXPECT_FALSE(writeArrow->isEnabled());
  for (const Bytes& frame : port.Written()) EXPECT_NE(frame[1], kFirstWrite);
}

}  // namespace
}  // namespace kr4::testing

#include <gtest/gtest.h>

#include <QLineEdit>

#include "listed_simulator_window.h"

namespace kr4::testing {
namespace {

// What ./run.sh starts: kr4-sim on a pseudo-terminal and the real main window on the
// real serial port, finding the simulator through the port registry.
TEST(SessionEndToEnd, TheSimulatorIsListedAndALoginFillsTheLiveStatus) {
  SimProcess sim;
  ASSERT_TRUE(sim.Started());
  ListedSimulatorWindow listed(sim);
  ASSERT_GE(listed.listedAt, 0) << "the simulator's port is not listed";
  ASSERT_TRUE(listed.Login()) << listed.services.BoxTexts().join(", ").toStdString();
  auto* temperature = listed.window->findChild<QLineEdit*>("Temp");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !temperature->text().isEmpty(); }, 5000));
  EXPECT_TRUE(listed.window->findChild<QLineEdit*>("AC230")->text().endsWith("V"));
  EXPECT_TRUE(listed.services.boxes.empty());
}

}  // namespace
}  // namespace kr4::testing

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>

#include "cpu_time.h"
#include "link/link.h"
#include "platform/serial/port_receiver.h"
#include "platform/serial/qt_link_host.h"
#include "platform/serial/qt_serial_port.h"
#include "sim_process.h"

namespace kr4::testing {
namespace {

// The link as the program binds it, without the windows: the real serial port, the Qt event
// loop and the 100 ms tick. It counts the waits that went unanswered.
struct RealLink : LinkListener {
  explicit RealLink(const QString& portPath) : host(port), link(host, *this) {
    ConnectReceiver(port, &tick, [this](const Bytes& bytes) { link.Receive(bytes); });
    QObject::connect(&tick, &QTimer::timeout, [this] { link.Tick(); });
    tick.start(100);
    port.SetPortName(portPath);
    port.Open();
    port.SetDtr(true);
    port.SetRts(false);
  }

  std::optional<Bytes> Login() {
    link.SendRequest(request::kLogin, AsciiBytes("5816"));
    return link.WaitForReply(kStandardWait, request::kLogin);
  }

  void ReplyArrived(std::uint8_t, const Bytes&) override {}
  void NoReply(std::uint8_t awaited) override { noReplies.push_back(awaited); }
  void StatusPollDue() override {}

  QtSerialPort port;
  QtLinkHost host;
  Link link;
  QTimer tick;
  std::vector<std::uint8_t> noReplies;
};

TEST(LinkEndToEnd, LoginAndStatusThroughAPseudoTerminal) {
  SimProcess sim({"--pace"});
  ASSERT_TRUE(sim.Started());
  RealLink real(sim.PortPath());
  const std::optional<Bytes> login = real.Login();
  ASSERT_TRUE(login && !login->empty());
  EXPECT_EQ(login->front(), answer::kLoginAccepted);
  const std::optional<Bytes> status =
      real.link.SendAndWait(request::kStatus, Bytes{payload::kStatus}, kStandardWait);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->size(), 12U);
  EXPECT_TRUE(real.noReplies.empty());
}

TEST(LinkEndToEnd, RefusedPasswordIsAnsweredWithoutT) {
  SimProcess sim({"--refuse-password"});
  ASSERT_TRUE(sim.Started());
  RealLink real(sim.PortPath());
  const std::optional<Bytes> login = real.Login();
  ASSERT_TRUE(login && !login->empty());
  EXPECT_EQ(login->front(), answer::kLoginRefused);
}

TEST(LinkEndToEnd, SilenceGivesUpAfterFourTriesWithoutBurningCpu) {
  SimProcess sim({"--silent"});
  ASSERT_TRUE(sim.Started());
  RealLink real(sim.PortPath());
  QElapsedTimer wall;
  wall.start();
  const double cpuBefore = CpuSeconds();
  EXPECT_FALSE(real.Login());
  const double cpu = CpuSeconds() - cpuBefore;
  const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
  std::printf("wait of %.2f s used %.3f s of CPU\n", seconds, cpu);
  // Four tries a second apart; a busy machine may stretch the wait, never shorten it. A wait
  // that spins takes most of a core even when another program shares it, a blocked one next
  // to nothing: the bound sits far from both. The benchmark measures the cost closely.
  EXPECT_GE(seconds, 3.5);
  EXPECT_LT(seconds, 12.0);
  EXPECT_LT(cpu, 0.25 * seconds) << "a wait must block, not spin";
  EXPECT_EQ(real.noReplies, std::vector<std::uint8_t>{request::kLogin});
}

}  // namespace
}  // namespace kr4::testing

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>

#include "cpu_time.h"
#include "link/link.h"
#include "platform/port_receiver.h"
#include "platform/qt_link_host.h"
#include "platform/qt_serial_port.h"
#include "scripted_services.h"
#include "sim_process.h"

namespace kr4::testing {
namespace {

// The link as the program binds it, without the windows: the real serial port, the Qt event
// loop and the 100 ms tick.
struct RealLink {
  explicit RealLink(const QString& portPath)
      : host(port, services, nullptr,
             QtLinkHost::Callbacks{[this] { ++loggedOut; }, [](std::uint8_t, const Bytes&) {},
                                   [](std::function<void()> call) { call(); }}),
        link(host) {
    host.AttachLink(link);
    ConnectReceiver(port, &tick, [this](const Bytes& bytes) { link.VaCommRxChar(bytes); });
    QObject::connect(&tick, &QTimer::timeout, [this] { link.TimerTimer(); });
    tick.start(100);
    port.SetPortName(portPath);
    port.Open();
    port.SetDtr(true);
    port.SetRts(false);
  }

  std::optional<Bytes> Login() {
    link.SendRequest(request::kLogin, AsciiBytes("5816"));
    return link.WaitForReply(kStandardWaitTicks, request::kLogin);
  }

  QtSerialPort port;
  ScriptedServices services;
  QtLinkHost host;
  Link link;
  QTimer tick;
  int loggedOut = 0;
};

TEST(LinkEndToEnd, LoginAndStatusThroughAPseudoTerminal) {
  SimProcess sim({"--pace"});
  ASSERT_TRUE(sim.Started());
  RealLink real(sim.PortPath());
  ASSERT_TRUE(real.Login());
  ASSERT_FALSE(real.link.ReplyPayload().empty());
  EXPECT_EQ(real.link.ReplyPayload()[0], 'T');
  ASSERT_TRUE(real.link.SendAndWait(request::kStatus, AsciiBytes("G"), kStandardWaitTicks));
  EXPECT_EQ(real.link.ReplyPayload().size(), 12U);
  EXPECT_EQ(real.loggedOut, 0);
}

TEST(LinkEndToEnd, RefusedPasswordIsAnsweredWithoutT) {
  SimProcess sim({"--refuse-password"});
  ASSERT_TRUE(sim.Started());
  RealLink real(sim.PortPath());
  ASSERT_TRUE(real.Login());
  ASSERT_FALSE(real.link.ReplyPayload().empty());
  EXPECT_NE(real.link.ReplyPayload()[0], 'T');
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
  EXPECT_EQ(real.loggedOut, 1);
  EXPECT_EQ(real.services.BoxTexts(), QStringList{"Brak odpowiedzi z KR-4"});
}

}  // namespace
}  // namespace kr4::testing

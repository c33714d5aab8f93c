#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QTest>

#include "platform/serial/port_receiver.h"
#include "platform/serial/qt_serial_port.h"

namespace kr4::testing {
namespace {

// The real serial port on a pseudo-terminal whose far end the test writes itself.
class FarEnd {
 public:
  FarEnd() {
    char name[256] = {};
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, name, &raw, nullptr) == 0) {
      path_ = QString::fromLocal8Bit(name);
    }
  }
  ~FarEnd() {
    HangUp();
    ::close(slave_);
  }
  FarEnd(const FarEnd&) = delete;
  FarEnd& operator=(const FarEnd&) = delete;

  const QString& Path() const { return path_; }
  bool Write(const Bytes& bytes) const {
    return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // The far end goes away, as an adapter pulled out: the port's writes fail from now on.
  void HangUp() {
    if (master_ >= 0) {
      ::close(master_);
      master_ = -1;
    }
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  QString path_;
};

Bytes Counting(std::size_t size, std::uint8_t from) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(from + i);
  }
  return bytes;
}

// What the port hands on must be exactly what crossed the line, in order, whether it came a
// byte at a time, in a USB adapter's group or in more than the port reads at once; nothing
// is left behind, doubled or padded, and a read with nothing waiting gives nothing.
TEST(SerialPortEndToEnd, HandsOnExactlyTheBytesThatArrivedHoweverTheyAreGrouped) {
  FarEnd far;
  ASSERT_FALSE(far.Path().isEmpty());
  QtSerialPort port;
  port.SetPortName(far.Path());
  port.Open();
  QObject context;
  Bytes received;
  ConnectReceiver(port, &context, [&](const Bytes& bytes) {
    EXPECT_FALSE(bytes.empty()) << "an empty hand-on";
    received.insert(received.end(), bytes.begin(), bytes.end());
  });

  struct Case {
    const char* name;
    std::vector<Bytes> writes;
  };
  const Case cases[] = {
      {"one byte at a time", {{0x6D}, {0x01}, {0x00}, {0x6E}}},
      {"an adapter's group", {Counting(62, 1)}},
      {"groups back to back", {Counting(62, 7), Counting(5, 200), Counting(62, 90)}},
      {"more than one read of the port", {Counting(3000, 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    Bytes sent;
    for (const Bytes& write : c.writes) {
      ASSERT_TRUE(far.Write(write));
      sent.insert(sent.end(), write.begin(), write.end());
      if (c.writes.size() > 1) {
        // Apart, as a paced line hands them over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == sent.size(); }, 5000));
      }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= sent.size(); }, 5000));
    QTest::qWait(50);  // anything more that would come
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(port.ReadWaiting().empty());
  }
  port.Close();
  EXPECT_TRUE(port.ReadWaiting().empty()) << "a closed port reads nothing";
}

// A write that fails throws with the port still open and reports no loss of its own: the
// caller that meets the failure closes the port and tells it once, so the next request does
// not find a port that closed itself and say that nothing was sent.
TEST(SerialPortEndToEnd, AWriteThatFailsThrowsAndLeavesTheClosingToItsCaller) {
  FarEnd far;
  ASSERT_FALSE(far.Path().isEmpty());
  QtSerialPort port;
  port.SetPortName(far.Path());
  port.Open();
  int lost = 0;
  QObject::connect(&port, &SerialPort::Lost, [&lost](PortFault) { ++lost; });
  far.HangUp();

  EXPECT_THROW(port.Write(Counting(133, 0)), PortError);
  EXPECT_TRUE(port.IsOpen()) << "the port closed itself before it threw";
  port.Close();  // as the session does with a port that failed a write
  QTest::qWait(50);
  EXPECT_EQ(lost, 0) << "a second report beside the failure's own";
}

}  // namespace
}  // namespace kr4::testing

#include "platform/serial/port_receiver.h"

#include <gtest/gtest.h>

#include <QObject>
#include <deque>

#include "platform/serial/serial_port.h"

namespace kr4::testing {
namespace {

// A port that has read some chunks: like a QIODevice, it announces once, and what it reads
// while that announcement is handled (the handler lets events run) is not announced again.
class ChunkPort : public SerialPort {
 public:
  void Open() override {}
  bool IsOpen() const override { return true; }
  void Close() override {}
  void SetPortName(const QString&) override {}
  QString PortName() const override { return {}; }
  void SetBaudRate(int) override {}
  void Write(const Bytes&) override {}
  Bytes ReadWaiting() override {
    Bytes bytes;
    bytes.swap(waiting);
    return bytes;
  }
  void SetDtr(bool) override {}
  void SetRts(bool) override {}
  void Announce() { emit BytesArrived(); }

  Bytes waiting;
};

TEST(PortReceiver, BytesReadWhileTheHandlerRunsAreHandedOnWithoutAnotherAnnouncement) {
  ChunkPort port;
  QObject context;
  std::deque<Bytes> arrivingDuringHandling = {{'b'}, {}, {'c', 'd'}};
  std::vector<Bytes> received;
  ConnectReceiver(port, &context, [&](const Bytes& bytes) {
    received.push_back(bytes);
    // The handler's own pass of the event loop lets the port read what has come meanwhile.
    if (!arrivingDuringHandling.empty()) {
      const Bytes more = arrivingDuringHandling.front();
      arrivingDuringHandling.pop_front();
      port.waiting.insert(port.waiting.end(), more.begin(), more.end());
    }
  });
  port.waiting = {'a'};
  port.Announce();
  EXPECT_EQ(received, (std::vector<Bytes>{{'a'}, {'b'}})) << "'b' came while 'a' was handled";
  port.waiting = {'e'};
  port.Announce();
  EXPECT_EQ(received, (std::vector<Bytes>{{'a'}, {'b'}, {'e'}, {'c', 'd'}}));
  EXPECT_TRUE(port.waiting.empty());
}

}  // namespace
}  // namespace kr4::testing

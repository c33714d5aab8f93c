#pragma once

#include <QSet>
#include <QStringList>
#include <QTimer>
#include <vector>

#include "core/controller.h"
#include "platform/serial/serial_port.h"

namespace kr4::testing {

// The simulated controller behind the serial port interface, in process: what the window
// writes goes to the controller, and what it answers arrives a few milliseconds later.
//
// It behaves like a QIODevice: BytesArrived is never emitted while its own handler runs;
// bytes that come meanwhile wait in the port until the handler reads them.
class SimulatedPort : public SerialPort {
  Q_OBJECT

 public:
  explicit SimulatedPort(const sim::ControllerOptions& options = {});

  void Open() override;
  bool IsOpen() const override { return open_; }
  void Close() override {
    open_ = false;
    delivery_.stop();
  }
  void SetPortName(const QString& name) override;
  QString PortName() const override { return name_; }
  void SetBaudRate(int baud) override { baud_ = baud; }
  void Write(const Bytes& bytes) override;
  Bytes ReadWaiting() override;
  void SetDtr(bool on) override { dtr_ = on; }
  void SetRts(bool on) override { rts_ = on; }

  sim::Controller& controller() { return controller_; }
  // Names that open; any other name fails to open as a missing device. Empty: every name opens.
  void SetOpenableNames(const QStringList& names) { openable_ = QSet<QString>(names.begin(), names.end()); }
  const QStringList& OpenedNames() const { return opened_; }
  const std::vector<Bytes>& Written() const { return written_; }
  void ClearWritten() { written_.clear(); }
  int Baud() const { return baud_; }
  bool Dtr() const { return dtr_; }
  bool Rts() const { return rts_; }

  // Like a USB serial adapter: the controller's answers arrive in groups of up to this many
  // bytes, whatever their frames, each group as one receive event. 0: one answer per event.
  void SetBurstSize(std::size_t bytes) { burstSize_ = bytes; }
  // How long after the last delivery the next bytes arrive. At 0 they arrive in the very
  // next pass of the event loop, also in a pass nested inside the window's handling of
  // what came before, as a fast real line does.
  void SetDeliveryDelay(int milliseconds) { deliveryDelayMs_ = milliseconds; }
  // While held, answers pile up in the controller; released, they flow again.
  void HoldAnswers(bool hold);
  // Sent together with every answer, in the same receive event, before or after it: a status
  // reply that shares a read with the awaited one.
  void SetCompanionFrame(Bytes frame, bool before) {
    companion_ = std::move(frame);
    companionBefore_ = before;
  }
  // Called with every frame written, after the controller has taken it.
  std::function<void(const Bytes&)> onWrite;
  // Nothing is left to arrive.
  bool Quiet() const { return !controller_.HasOutput() && pending_.empty() && waiting_.empty(); }
  // The device goes away: the port closes and reports Lost from the event loop, like the real one.
  void SimulateLoss(PortFault fault);

 private:
  void DeliverNextGroup();
  Bytes TakeGroup();
  void StartDelivery();

  sim::Controller controller_;
  QTimer delivery_;
  QString name_ = QStringLiteral("COM1");
  QSet<QString> openable_;
  QStringList opened_;
  bool open_ = false;
  int baud_ = 0;
  bool dtr_ = false;
  bool rts_ = true;
  std::vector<Bytes> written_;
  Bytes waiting_;
  // What the controller has answered that has not arrived yet.
  Bytes pending_;
  std::size_t burstSize_ = 0;
  int deliveryDelayMs_ = 2;
  bool deliveryQueued_ = false;
  bool held_ = false;
  bool emitting_ = false;
  Bytes companion_;
  bool companionBefore_ = true;
};

}  // namespace kr4::testing

#pragma once

#include <QSet>
#include <QStringList>
#include <QTimer>
#include <vector>

#include "core/controller.h"
#include "platform/serial_port.h"

namespace kr4::testing {

// The simulated controller behind the serial port interface, in process: what the window
// writes goes to the controller, and each chunk it answers arrives as a receive event of
// its own a few milliseconds later.
class SimulatedPort : public SerialPort {
  Q_OBJECT

 public:
  explicit SimulatedPort(const sim::ControllerOptions& options = {});

  void Open() override;
  bool IsOpen() const override { return open_; }
  void SetPortName(const QString& name) override;
  QString PortName() const override { return name_; }
  void SetBaudRate(int baud) override { baud_ = baud; }
  void Write(const Bytes& bytes) override;
  Bytes ReadWaiting() override;
  void SetDtr(bool on) override { dtr_ = on; }
  void SetRts(bool on) override { rts_ = on; }

  sim::Controller& controller() { return controller_; }
  // Names that open; any other name fails to open. Empty: every name opens.
  void SetOpenableNames(const QStringList& names) { openable_ = QSet<QString>(names.begin(), names.end()); }
  const QStringList& OpenedNames() const { return opened_; }
  const std::vector<Bytes>& Written() const { return written_; }
  void ClearWritten() { written_.clear(); }
  int Baud() const { return baud_; }
  bool Dtr() const { return dtr_; }
  bool Rts() const { return rts_; }

 private:
  void DeliverNextChunk();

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
};

}  // namespace kr4::testing

/*
 * Clicks the main window's own controls to run timed operations and hands out a row of costs for
 * each. A timed operation goes through Measure, which waits for a quiet line, meters the action,
 * cuts its bytes out of the simulator's log and compares them with the frames needed. Checks on
 * the boxes, the session, the history view or the received image come afterwards. The session and
 * the list of boxes carry over between calls, so order matters: a login has to precede the writes,
 * which must end logged in, and a box left in the list fails the next check.
 */
#include "bench_run.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <string_view>
#include <utility>

#include "bench_services.h"
#include "files/file_image.h"
#include "firmware/firmware_image.h"
#include "link/link.h"
#include "needed_traffic.h"
#include "protocol/protocol.h"
#include "ui/firmware/firmware_window.h"
#include "ui/main_window/main_window.h"

namespace kr4::bench {

namespace {

constexpr int kHistoryTimeoutMs = 300'000;
constexpr double kHistoryStartPause = 1.1;
constexpr double kFirmwarePauses = 2.0 + 2.0 + 1.0;
constexpr int kHistoryHeaderLines = 5;

// A nested event loop instead of a sleep, so that timers and port events are still handled while
// the time passes.
void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop, as the program's own loop runs it, until the control is enabled, a box
// is shown or the time is up; tells whether the control is enabled.
bool RunUntilEnabled(QWidget& control, BenchServices& services, int timeoutMs) {
  class EnabledWatch : public QObject {
   public:
    explicit EnabledWatch(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      // EnabledChange also arrives when the control is disabled, so the new state is checked
      // before the wait ends.
      if (event->type() == QEvent::EnabledChange && static_cast<QWidget*>(watched)->isEnabled()) {
        loop_.quit();
      }
      return false;
    }

   private:
    QEventLoop& loop_;
  };
  // Without this check, a change that came before the filter was installed would be missed and the
  // loop would run until the timeout.
  if (control.isEnabled() || !services.boxes.isEmpty()) {
    return control.isEnabled();  // a short download ends within the click itself
  }
  QEventLoop loop;
  EnabledWatch watch(loop);
  control.installEventFilter(&watch);
  services.onBox = [&loop] { loop.quit(); };
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  // The handler refers to the local loop, so it must be gone before this function returns.
  services.onBox = nullptr;
  control.removeEventFilter(&watch);
  return control.isEnabled();
}

// Builds magic, data and one checksum byte. The data runs from 0 to 250 and starts again, so byte
// 251 is 0; as 251 is prime, neighbouring blocks differ unless the block size is a multiple of it.
Bytes FirmwareImageWithData(int dataBytes) {
  const std::string_view magic(kFirmwareMagic);
  Bytes image(magic.begin(), magic.end());
  for (int i = 0; i < dataBytes; ++i) {
    image.push_back(static_cast<std::uint8_t>(i % 251));
  }
  // The checksum is computed before the byte is appended, so it covers the magic and the data but
  // not itself.
  image.push_back(XorChecksum(image.begin(), image.end()));
  return image;
}

// The data bytes filled with 0xFF to whole blocks, as the bootloader must end up holding them.
QByteArray PaddedData(const Bytes& image) {
  QByteArray data(reinterpret_cast<const char*>(image.data()) + kFirmwareHeaderSize,
                  static_cast<qsizetype>(image.size() - kFirmwareHeaderSize - 1));
  // Rounds up: if blocks had 64 bytes, 130 data bytes would make 3 blocks and need 62 fillers.
  // Data that already ends on a block boundary gets none.
  const qsizetype blocks = (data.size() + kFirmwareBlockSize - 1) / kFirmwareBlockSize;
  data.append(blocks * kFirmwareBlockSize - data.size(), static_cast<char>(kFirmwareFiller));
  return data;
}

void WriteFile(const QString& path, const Bytes& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size())) {
    throw BenchFailure("cannot write " + path.toStdString());
  }
}

}  // namespace

QString FloorOperation(const QString& windowOperation) {
  return QStringLiteral("Minimal client (floor): ") + windowOperation.left(1).toLower() + windowOperation.mid(1);
}

QString CommandWriteAtOnceOperation() {
  return QStringLiteral("kr4ctl write, start to exit, %1 controllers at once").arg(kControllersAtOnce);
}

// The window, the services and the simulator are kept by reference and must outlive this object.
BenchRun::BenchRun(MainWindow& window, BenchServices& services, BenchSimulator& simulator, Delivery delivery,
                   QString workFolder, RowHandler onRow)
    : window_(window),
      services_(services),
      simulator_(simulator),
      delivery_(std::move(delivery)),
      workFolder_(std::move(workFolder)),
      onRow_(std::move(onRow)) {}

template <typename Operation>
void BenchRun::Measure(const QString& name, const WireTraffic& needed, double demandedPauses,
                       Operation operation) {
  RunEventsFor(kSettleMs);
  // Frames of another exchange still under way would land in this operation's part of the log.
  if (!window_.line().link().CanStartWaitedRequest() || window_.line().link().LinkBusy()) {
    throw BenchFailure(name.toStdString() + ": the link is busy before the operation");
  }
  const qint64 logStart = simulator_.LogSize();
  const UsageMeter meter;
  operation();
  // Stopped before the second settling time, so those 200 ms are not counted. Only what the
  // operation does before it returns is timed.
  const Usage usage = meter.Stop();
  RunEventsFor(kSettleMs);
  const WireTraffic traffic = ParseWireLog(simulator_.LogSince(logStart));
  ExpectFrames(name, traffic, needed);
  // The row goes out before the caller makes its own checks, so an operation that then throws has
  // already been reported.
  onRow_(BenchRow{name, 1, traffic, demandedPauses, delivery_.AdapterSeconds(traffic.answerBursts), usage});
}

void BenchRun::ExpectNoBox(const QString& operation) const {
  if (!services_.boxes.isEmpty()) {
    throw BenchFailure(QStringLiteral("%1 showed: %2")
                           .arg(operation, services_.boxes.join(QStringLiteral(", ")))
                           .toStdString());
  }
}

void BenchRun::Login() {
  const QString name = QString::fromUtf8(kLoginOperation);
  Measure(name, LoginTraffic(), 0,
          [this] { window_.controls().Button_polacz->click(); });
  ExpectNoBox(name);
  if (!window_.session().LoggedIn()) {
    throw BenchFailure("the login was refused");
  }
}

// The whole list is compared, so a box left over from an earlier operation fails here too.
// Clearing it lets the next ExpectNoBox start from an empty list.
void BenchRun::Logout() {
  window_.controls().Button_rozlacz->click();
  if (services_.boxes != QStringList{QStringLiteral("Wylogowano z KR-4")}) {
    throw BenchFailure(("the logout showed: " + services_.boxes.join(QStringLiteral(", "))).toStdString());
  }
  services_.boxes.clear();
}

// repaint() paints before it returns; update() would only queue the painting, and the meter would
// miss it.
void BenchRun::RepaintWindow() {
  Measure(QString::fromUtf8(kRepaintOperation), WireTraffic{}, 0, [this] { window_.repaint(); });
}

void BenchRun::ReadConfiguration() {
  const QString name = QString::fromUtf8(kReadOperation);
  Measure(name, ConfigurationReadTraffic(), 0, [this] { window_.controls().Icon_get->click(); });
  ExpectNoBox(name);
}

void BenchRun::WriteConfiguration() {
  const QString name = QString::fromUtf8(kWriteOperation);
  // The write alone; the read-back has a row of its own.
  window_.controls().Sprawdzaj1->setChecked(false);
  // Twenty writes with a pause of 0.010 s each demand 0.2 s.
  Measure(name, ConfigurationWriteTraffic(), 20 * kSendAndWaitPause,
          [this] { window_.controls().Icon_put->click(); });
  ExpectNoBox(name);
  if (!window_.session().LoggedIn()) {
    throw BenchFailure("the write ended logged out");
  }
}

void BenchRun::WriteConfigurationWithReadBack() {
  const QString name = QStringLiteral("Configuration write with read-back (20 + 20 parameters)");
  // Set explicitly, because WriteConfiguration leaves the box unchecked.
  window_.controls().Sprawdzaj1->setChecked(true);
  Measure(name, ConfigurationWriteWithReadBackTraffic(), 20 * kSendAndWaitPause,
          [this] { window_.controls().Icon_put->click(); });
  const QStringList confirmed{QStringLiteral("Zapis sprawdzony: 20 parametrów zgodnych")};
  if (services_.boxes != confirmed) {
    throw BenchFailure(
        QStringLiteral("%1 showed: %2").arg(name, services_.boxes.join(QStringLiteral(", "))).toStdString());
  }
  services_.boxes.clear();
  if (!window_.session().LoggedIn()) {
    throw BenchFailure("the write with its read-back ended logged out");
  }
}

void BenchRun::DownloadHistory(int entries) {
  const QString name = QStringLiteral("History download (%1 entries)").arg(entries);
  QPushButton& start = *window_.controls().ButtonPobierz;
  bool ended = false;
  Measure(name, HistoryDownloadTraffic(entries), kHistoryStartPause, [&] {
    start.click();
    ended = RunUntilEnabled(start, services_, kHistoryTimeoutMs);
  });
  // Checked before the timeout, because a box also ends the wait with the button still disabled
  // and would otherwise be reported as a download that took too long.
  ExpectNoBox(name);
  if (!ended) {
    throw BenchFailure(
        QStringLiteral("%1 did not end within %2 s").arg(name).arg(kHistoryTimeoutMs / 1000).toStdString());
  }
  const QTextDocument& view = *window_.controls().trm->document();
  // The line count is only an upper limit: 100 entries allow 5 + 100 + 1 = 106 lines, and fewer
  // pass.
  if (view.lastBlock().text() != QStringLiteral("Koniec historii") ||
      view.blockCount() > kHistoryHeaderLines + entries + 1) {
    throw BenchFailure(QStringLiteral("the history view ends with \"%1\" after %2 lines")
                           .arg(view.lastBlock().text())
                           .arg(view.blockCount())
                           .toStdString());
  }
}

void BenchRun::UpdateFirmware(int dataBytes, const QString& receivedImage) {
  const QString name = QStringLiteral("Firmware update (%1 data bytes)").arg(dataBytes);
  const Bytes image = FirmwareImageWithData(dataBytes);
  const QString imagePath = QDir(workFolder_).filePath(QStringLiteral("bench.kfw"));
  WriteFile(imagePath, image);
  const int blocks =
      (dataBytes + static_cast<int>(kFirmwareBlockSize) - 1) / static_cast<int>(kFirmwareBlockSize);
  const WireTraffic needed = FirmwareUpdateTraffic(blocks);

  // The update runs inside the window's own modal loop, which no exception may cross.
  bool measured = false;
  std::string failure;
  // Queued before the click below, which does not return while the modal window is open; the timer
  // fires inside that window's loop.
  QTimer::singleShot(0, &window_, [&] {
    auto* boot = qobject_cast<FirmwareWindow*>(QApplication::activeModalWidget());
    if (boot == nullptr) {
      return;
    }
    try {
      // The path must be queued before Button1 asks for a file, or the dialog is answered as
      // cancelled.
      services_.AnswerFileDialog(imagePath);
      boot->controls().Button1->click();
      // From START to the window closing; the warning box is closed at once.
      Measure(name, needed, kFirmwarePauses, [boot] { boot->controls().ButtonStart->click(); });
      measured = true;
    } catch (const BenchFailure& error) {
      failure = error.what();
    }
    // After a failure the window may still be open, and its modal loop would keep the click on
    // ButtonFirmware from returning.
    if (boot->isVisible()) {
      boot->reject();
    }
  });
  window_.controls().ButtonFirmware->click();
  // Tested before measured, which is false after a failure as well and would hide the real reason.
  if (!failure.empty()) {
    throw BenchFailure(failure);
  }
  if (!measured) {
    throw BenchFailure("the firmware window did not open");
  }
  const QStringList expectedBoxes{QStringLiteral("NIE WYŁĄCZAJ KR-4 Z ZASILANIA"),
                                  QStringLiteral("Aktualizacja zakonczona")};
  if (services_.boxes != expectedBoxes) {
    throw BenchFailure(
        ("the firmware update showed: " + services_.boxes.join(QStringLiteral(", "))).toStdString());
  }
  // Compares the bytes the simulator saved with the padded data, without header and checksum, so a
  // lost, altered or extra byte fails the run.
  QFile received(receivedImage);
  if (!received.open(QIODevice::ReadOnly) || received.readAll() != PaddedData(image)) {
    throw BenchFailure("the simulator's bootloader did not receive the image whole");
  }
}

}  // namespace kr4::bench

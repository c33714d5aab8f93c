/*
 * Drives the floor client as a child process: an operation name goes to its standard input as a
 * line, and one tab-separated line comes back. Run does one such exchange and throws BenchFailure
 * unless the answer is complete; Measure puts readings of the simulator's log around it, checks
 * the frames and hands on a BenchRow. The calls block, so operations run strictly one after
 * another.
 */
#include "floor_run.h"

#include <sys/prctl.h>

#include <QStringList>
#include <QThread>
#include <csignal>
#include <utility>

#include "needed_traffic.h"

namespace kr4::bench {

namespace {

constexpr int kStartTimeoutMs = 5000;
// Far beyond any of its operations, which give up themselves after 1 s without a reply.
constexpr int kAnswerTimeoutMs = 60'000;

}  // namespace

FloorRun::FloorRun(const QString& program, BenchSimulator& simulator, const QString& accessCode,
                   Delivery delivery, BenchRun::RowHandler onRow)
    : simulator_(simulator), delivery_(std::move(delivery)), onRow_(std::move(onRow)) {
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Should the benchmark be killed, the client goes too.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  process_.start(program, QStringList{simulator.PortPath(), accessCode});
  if (!process_.waitForStarted(kStartTimeoutMs)) {
    throw BenchFailure(("cannot start " + program).toStdString());
  }
}

FloorRun::~FloorRun() {
  // The end of its input ends the client's read loop; kill() is for a client that has not quit
  // within 5 s.
  process_.closeWriteChannel();
  if (!process_.waitForFinished(kStartTimeoutMs)) {
    process_.kill();
    process_.waitForFinished(kStartTimeoutMs);
  }
}

Usage FloorRun::Run(const QByteArray& operation) {
  process_.write(operation + '\n');
  // Output may arrive as part of a line, hence the loop. The wait also fails when the client
  // exits, so a client that dies does not cost the full 60 s.
  while (!process_.canReadLine()) {
    if (!process_.waitForReadyRead(kAnswerTimeoutMs)) {
      throw BenchFailure(("the floor client gave no answer to " + operation).toStdString());
    }
  }
  const QStringList fields = QString::fromUtf8(process_.readLine()).trimmed().split(QLatin1Char('\t'));
  // The client exits after this answer, so no further operation can run on this object.
  if (fields.size() == 2 && fields[0] == QStringLiteral("failed")) {
    throw BenchFailure(("the floor client's " + operation + " failed: ").toStdString() + fields[1].toStdString());
  }
  // With a wrong field count this starts false and no field is indexed; one unreadable number also
  // turns it false for good.
  bool allRead = fields.size() == 4 && fields[0] == QStringLiteral("done");
  Usage usage;
  for (auto [field, value] : {std::pair{1, &usage.wallSeconds}, std::pair{2, &usage.cpuSeconds},
                              std::pair{3, &usage.peakMegabytes}}) {
    bool read = false;
    *value = allRead ? fields[field].toDouble(&read) : 0;
    allRead = allRead && read;
  }
  if (!allRead) {
    throw BenchFailure(("the floor client answered " + operation + " with: ").toStdString() +
                       fields.join(QLatin1Char(' ')).toStdString());
  }
  return usage;
}

void FloorRun::Measure(const QString& name, const QByteArray& operation, const WireTraffic& needed,
                       double demandedPauses) {
  // No window runs in this process meanwhile, so the quiet time is a plain sleep.
  QThread::msleep(kSettleMs);
  const qint64 logStart = simulator_.LogSize();
  const Usage usage = Run(operation);
  // Not part of the measured time, which the client takes itself around the operation.
  QThread::msleep(kSettleMs);
  const WireTraffic traffic = ParseWireLog(simulator_.LogSince(logStart));
  ExpectFrames(name, traffic, needed);
  onRow_(BenchRow{name, 1, traffic, demandedPauses, delivery_.AdapterSeconds(traffic.answerBursts), usage});
}

void FloorRun::Login() { Measure(FloorOperation(QString::fromUtf8(kLoginOperation)), "login", LoginTraffic(), 0); }

void FloorRun::Logout() { Run("logout"); }

void FloorRun::ReadConfiguration() {
  Measure(FloorOperation(QString::fromUtf8(kReadOperation)), "read", ConfigurationReadTraffic(), 0);
}

// Needs ReadConfiguration first, or the client answers with a failure. The demanded pauses are one
// for each of the 20 parameters written.
void FloorRun::WriteConfiguration() {
  Measure(FloorOperation(QString::fromUtf8(kWriteOperation)), "write", ConfigurationWriteTraffic(), 20 * kSendAndWaitPause);
}

}  // namespace kr4::bench

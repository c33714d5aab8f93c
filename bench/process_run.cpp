/*
 * Runs whole programs as child processes under a timer program and turns each successful run into
 * one benchmark row. The public methods choose the program, its arguments and the traffic it
 * needs; Measure marks the simulators' logs, calls Run, checks the frames on each line and hands
 * on the row. Run takes the cost and the program's exit code from a result file, since the timer's
 * own exit code tells only whether the timing worked. Kr4ctlRead has to succeed before the kr4ctl
 * writes, because it saves the configuration file they send.
 */
#include "process_run.h"

#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <utility>

#include "needed_traffic.h"
#include "operations/configuration_source.h"

namespace kr4::bench {

namespace {

// Also limits the wait for the timer to end after it was killed.
constexpr int kStartTimeoutMs = 5000;
// Far beyond a write of several controllers, which gives up itself after a few seconds
// without a reply.
constexpr int kRunTimeoutMs = 120'000;
// Wall seconds, CPU seconds, peak megabytes and exit code, in the order the timer writes them.
constexpr int kResultFields = 4;

// These two texts must match what kr4ctl prints, letter for letter: ExpectWritten counts them in
// its output, so a reworded message there makes the write runs fail here.
const QString kWrittenAndChecked = QStringLiteral("Zapis sprawdzony: 20 parametrów zgodnych");
const QString kBackupSaved = QStringLiteral("Kopia zapasowa: ");

BenchFailure Failure(const QString& text) { return BenchFailure(text.toStdString()); }

}  // namespace

ProcessRun::ProcessRun(Programs programs, BenchSimulator& simulator, QString accessCode, Delivery delivery,
                       const QString& workFolder, BenchRun::RowHandler onRow)
    : programs_(std::move(programs)),
      simulator_(simulator),
      accessCode_(std::move(accessCode)),
      delivery_(std::move(delivery)),
      configurationFile_(QDir(workFolder).filePath(QStringLiteral("kr4ctl.kcf"))),
      resultFile_(QDir(workFolder).filePath(QStringLiteral("kr4-bench-time.txt"))),
      environment_(QProcessEnvironment::systemEnvironment()),
      onRow_(std::move(onRow)) {
  // As a script gives it: the code in the environment, never among the arguments.
  environment_.insert(QStringLiteral("KR4_CODE"), accessCode_);
  // Set for each program started here, so that the backups do not land in the data folder of the
  // user who runs the benchmark.
  environment_.insert(QStringLiteral("XDG_DATA_HOME"),
                      QDir(workFolder).filePath(QStringLiteral("kr4ctl-data")));
}

// Two exit codes are in play: a nonzero one from the timer throws here, while the program's own is
// returned in Finished for Measure to judge.
ProcessRun::Finished ProcessRun::Run(const QString& program, const QStringList& arguments) {
  // Without this, figures left by an earlier run could pass for this one's if the timer wrote
  // nothing.
  QFile::remove(resultFile_);
  QProcess process;
  process.setProcessEnvironment(environment_);
  process.setProcessChannelMode(QProcess::MergedChannels);
  // Should the benchmark be killed, the timer goes too, and the program with it.
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  process.start(programs_.timer, QStringList{resultFile_, program} + arguments);
  if (!process.waitForStarted(kStartTimeoutMs)) {
    throw Failure(QStringLiteral("cannot start %1").arg(programs_.timer));
  }
  if (!process.waitForFinished(kRunTimeoutMs)) {
    // The kill reaches only the timer; the program follows because it asked for SIGKILL on its
    // parent's death. The second wait lets the timer be reaped before the QProcess is destroyed.
    process.kill();
    process.waitForFinished(kStartTimeoutMs);
    throw Failure(QStringLiteral("%1 did not end within %2 s").arg(program).arg(kRunTimeoutMs / 1000));
  }
  Finished finished;
  finished.output = QString::fromUtf8(process.readAll());
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    throw Failure(QStringLiteral("kr4-bench-time could not run %1: %2").arg(program, finished.output));
  }
  QFile result(resultFile_);
  // A file that cannot be opened gives an empty list, which then fails the field count, so a
  // missing result and a malformed one end in the same failure.
  const QStringList fields = result.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(result.readAll()).trimmed().split(QLatin1Char('\t'))
                                 : QStringList();
  bool allRead = fields.size() == kResultFields;
  const auto number = [&fields, &allRead](int field) {
    bool read = false;
    // allRead guards the index as well: with a wrong number of fields the list is not touched, and
    // after one unreadable field the later ones are given as 0.
    const double value = allRead ? fields[field].toDouble(&read) : 0;
    allRead = allRead && read;
    return value;
  };
  finished.usage = Usage{number(0), number(1), number(2)};
  finished.exitCode = static_cast<int>(number(3));
  if (!allRead) {
    throw Failure(
        QStringLiteral("kr4-bench-time wrote \"%1\" for %2").arg(fields.join(QLatin1Char(' ')), program));
  }
  return finished;
}

QString ProcessRun::Measure(const QString& name, const std::vector<BenchSimulator*>& lines,
                            const WireTraffic& needed, double demandedPauses, const QString& program,
                            const QStringList& arguments) {
  // Nothing else runs in this process meanwhile, so the quiet time is a plain sleep.
  QThread::msleep(kSettleMs);
  // The marks are taken after the quiet time, so late bytes of the previous run stay out of this
  // run's part of the log.
  std::vector<qint64> logStarts;
  for (const BenchSimulator* line : lines) {
    logStarts.push_back(line->LogSize());
  }
  const Finished finished = Run(program, arguments);
  // Gives bytes logged just after the program's end time to fall into this run's part and not the
  // next one's.
  QThread::msleep(kSettleMs);
  // Tested before the frames, so that a program which gave up is reported with its own message and
  // not as a frame mismatch.
  if (finished.exitCode != 0) {
    throw Failure(QStringLiteral("%1 ended with exit code %2: %3")
                      .arg(name)
                      .arg(finished.exitCode)
                      .arg(finished.output));
  }
  BenchRow row;
  // Every line is checked, but one row comes out. The usage is the same for all of them; only
  // traffic and adapter delay differ. With lower bounds of 5.0, 5.4 and 5.2 s the second line's
  // row is kept. The list must not be empty, or the row would carry no figures.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const WireTraffic traffic = ParseWireLog(lines[i]->LogSince(logStarts[i]));
    ExpectFrames(name, traffic, needed);
    const BenchRow line{
        name, 1, traffic, demandedPauses, delivery_.AdapterSeconds(traffic.answerBursts), finished.usage};
    if (i == 0 || line.LowerBound() > row.LowerBound()) {
      row = line;
    }
  }
  // The row goes out before the caller looks at the output, so a write that then fails
  // ExpectWritten has already been reported.
  onRow_(row);
  return finished.output;
}

QStringList ProcessRun::PortArguments(const std::vector<BenchSimulator*>& lines) const {
  QStringList arguments;
  for (const BenchSimulator* line : lines) {
    arguments << QStringLiteral("--port") << line->PortPath();
  }
  return arguments;
}

void ProcessRun::ExpectWritten(const QString& name, const QString& output, std::size_t controllers) const {
  const auto saidOf = [&output](const QString& text) { return static_cast<std::size_t>(output.count(text)); };
  QStringList missingBackups;
  // MultilineOption lets $ match at each line's end, so the capture is the rest of that line: the
  // backup's path.
  static const QRegularExpression backupLine(
      QStringLiteral("%1(.+)$").arg(QRegularExpression::escape(kBackupSaved)),
      QRegularExpression::MultilineOption);
  for (auto match = backupLine.globalMatch(output); match.hasNext();) {
    const QString path = match.next().captured(1).trimmed();
    if (!QFile::exists(path)) {
      missingBackups << path;
    }
  }
  // The counts must be equal, not just above zero: two confirmations for three controllers fail.
  // missingBackups covers the other case, a path that was printed but does not exist.
  if (saidOf(kWrittenAndChecked) != controllers || saidOf(kBackupSaved) != controllers ||
      !missingBackups.isEmpty()) {
    throw Failure(QStringLiteral("%1 did not write and check %2 controllers with a backup each: %3")
                      .arg(name)
                      .arg(controllers)
                      .arg(output));
  }
}

void ProcessRun::Kr4ctlRead() {
  const QString name = QString::fromUtf8(kCommandReadOperation);
  // With the old file gone, the check at the end proves that this run saved one.
  QFile::remove(configurationFile_);
  Measure(name, {&simulator_}, CommandReadTraffic(), 0, programs_.kr4ctl,
          QStringList{QStringLiteral("read")} + PortArguments({&simulator_}) +
              QStringList{QStringLiteral("--output"), configurationFile_});
  QFile saved(configurationFile_);
  const QByteArray bytes = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
  // An exit code of 0 is not enough: the file must also decode, as the writes depend on it.
  if (!ConfigurationOfFileImage(Bytes(bytes.begin(), bytes.end())).configuration) {
    throw Failure(QStringLiteral("%1 saved no configuration file in %2").arg(name, configurationFile_));
  }
}

void ProcessRun::Kr4ctlWrite() {
  const QString name = QString::fromUtf8(kCommandWriteOperation);
  // One demanded pause for each of the 20 parameters written; the reads add none.
  const QString output =
      Measure(name, {&simulator_}, CommandWriteTraffic(), 20 * kSendAndWaitPause, programs_.kr4ctl,
              QStringList{QStringLiteral("write"), configurationFile_} + PortArguments({&simulator_}) +
                  QStringList{QStringLiteral("--yes")});
  ExpectWritten(name, output, 1);
}

void ProcessRun::Kr4ctlWriteAtOnce(const std::vector<BenchSimulator*>& others) {
  const QString name = CommandWriteAtOnceOperation();
  std::vector<BenchSimulator*> lines{&simulator_};
  lines.insert(lines.end(), others.begin(), others.end());
  // Traffic and pauses are those of a single controller, since each line is checked by itself and
  // the lines run side by side. Only the count given to ExpectWritten grows with them.
  const QString output = Measure(name, lines, CommandWriteTraffic(), 20 * kSendAndWaitPause, programs_.kr4ctl,
                                 QStringList{QStringLiteral("write"), configurationFile_} +
                                     PortArguments(lines) + QStringList{QStringLiteral("--yes")});
  ExpectWritten(name, output, lines.size());
}

void ProcessRun::FloorRead() {
  Measure(QString::fromUtf8(kFloorReadProcessOperation), {&simulator_}, CommandReadTraffic(), 0,
          programs_.floor,
          QStringList{simulator_.PortPath(), accessCode_, QStringLiteral("login"), QStringLiteral("read"),
                      QStringLiteral("logout")});
}

// One login, 20 reads, 20 writes, 20 reads and one logout: the same 62 exchanges as kr4ctl's
// write, so the two rows can be compared.
void ProcessRun::FloorWrite() {
  Measure(QString::fromUtf8(kFloorWriteProcessOperation), {&simulator_}, CommandWriteTraffic(),
          20 * kSendAndWaitPause, programs_.floor,
          QStringList{simulator_.PortPath(), accessCode_, QStringLiteral("login"), QStringLiteral("read"),
                      QStringLiteral("write"), QStringLiteral("read"), QStringLiteral("logout")});
}

void ProcessRun::QtStartAlone() {
  // The empty WireTraffic demands silence: a single byte logged on the line fails the run.
  Measure(QString::fromUtf8(kQtStartOperation), {&simulator_}, WireTraffic{}, 0, programs_.qtStart, {});
}

}  // namespace kr4::bench

/*
 * Runs one child process per site under a single Qt event loop and turns what each child printed
 * into a JobReport. Run starts as many children as the job limit allows; from then on signals and
 * timers drive the work, with standard error feeding the progress bar and the error text, and a
 * child's end making room for the next waiting site. Interrupts and time limits both go through
 * Stop, which terminates first and kills after a grace period. Standard output is parsed as JSON
 * only after the loop has ended, in the order of the sites.
 */
#include "cli/batch_run.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "cli/interrupt_watch.h"
#include "cli/longest_time.h"
#include "cli/progress_bar.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kr4 {

namespace {

// How long a child told to stop may take to report before it is killed.
constexpr std::chrono::milliseconds kStopGrace{5000};

// The transfers each command shows progress for, so that a controller's own advance can be
// told as one share of its whole work.
int StepsOf(Command command, bool dryRun) {
  switch (command) {
    case Command::kWrite:
      return dryRun ? 1 : 3;  // read to compare, write, read back
    case Command::kErase:
    case Command::kFirmware:
      return 2;  // what is kept first, then the work itself
    default:
      return 1;
  }
}

// One site's child process and what it has said so far.
struct Child {
  // Points into the input's sites, so the BatchInput has to outlive the run.
  const Site* site = nullptr;
  std::unique_ptr<QProcess> process;
  QTimer timeLimit;
  QTimer stopGrace;
  QByteArray errorBuffer;  // standard error not yet split into lines
  std::string errors;      // what it printed besides its progress
  ChildProgress progress;
  bool started = false;
  bool ended = false;
  bool failedToStart = false;
  bool timedOut = false;
  bool stopping = false;
};

// The report from the JSON object a child printed; a child that printed none failed.
JobReport ReportOfChild(Child& child, std::chrono::milliseconds limit) {
  JobReport report;
  report.port = child.site->port;
  // The loop ends with a child unstarted only after an interrupt, so this case needs no other
  // explanation.
  if (!child.started) {
    report.exitCode = kExitInterrupted;
    report.failure = "Przerwano (Ctrl-C lub SIGTERM) przed rozpoczęciem: nic nie wysłano do KR-4.";
    return report;
  }
  QProcess& process = *child.process;
  const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput().trimmed());
  // A last line without a newline is still in errorBuffer and would be lost if only the split
  // lines were used.
  std::string errors = child.errors + child.errorBuffer.toStdString();
  while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' ')) {
    errors.pop_back();
  }
  if (document.isObject() && !child.failedToStart) {
    QJsonObject object = document.object();
    // An object without a numeric exitCode counts as a failure.
    report.exitCode = object.value(QStringLiteral("exitCode")).toInt(kExitFailed);
    report.failure = object.value(QStringLiteral("failure")).toString().toStdString();
    for (const QJsonValue& line : object.value(QStringLiteral("messages")).toArray()) {
      report.lines.push_back(line.toString().toStdString());
    }
    // What has its own field in the report, or follows from it, is taken out; the remaining keys,
    // such as those a command adds itself, pass through as details.
    for (const char* key : {"port", "command", "exitCode", "ok", "messages", "failure"}) {
      object.remove(QString::fromLatin1(key));
    }
    report.details = object;
  } else {
    report.exitCode = kExitFailed;
    report.failure = "Praca dla portu " + report.port + " zakończyła się błędem programu";
    if (!errors.empty()) {
      report.failure += ": " + errors;
    }
  }
  if (child.timedOut) {
    const std::string timeout = "Praca dla portu " + report.port + " trwała dłużej niż najdłuższy możliwy czas (" +
                                std::to_string(limit.count() / 1000) +
                                " s) i została zatrzymana: KR-4 może mieć tylko część nowych wartości.";
    report.exitCode = kExitFailed;
    // Without a JSON object the failure is only the general program-error text, so the timeout
    // replaces it; a failure the child reported itself is kept on the line below.
    report.failure = report.failure.empty() || !document.isObject() ? timeout : timeout + "\n" + report.failure;
  }
  return report;
}

class BatchRun {
 public:
  explicit BatchRun(const BatchInput& input)
      : input_(input),
        limit_(LongestOperationTime(input.command)),
        steps_(StepsOf(input.command, input.dryRun)),
        environment_(QProcessEnvironment::systemEnvironment()) {
    environment_.insert(QStringLiteral("KR4_CODE"), QString::fromStdString(input.accessCode));
    if (!input.newCode.empty()) {
      environment_.insert(QStringLiteral("KR4_NEW_CODE"), QString::fromStdString(input.newCode));
    }
    environment_.insert(QString::fromLatin1(kProgressLinesVariable), QStringLiteral("1"));
    for (const Site& site : input.sites) {
      // Held by pointer because the signal handlers capture the Child by reference, so its address
      // must not change as the vector grows.
      children_.push_back(std::make_unique<Child>());
      children_.back()->site = &site;
    }
  }

  std::vector<JobReport> Run() {
    std::unique_ptr<QSocketNotifier> interrupts;
    // With no descriptor to watch, an interrupt is noticed only when StartWaiting next checks for
    // it.
    if (InterruptWakeDescriptor() >= 0) {
      interrupts = std::make_unique<QSocketNotifier>(InterruptWakeDescriptor(), QSocketNotifier::Read);
      QObject::connect(interrupts.get(), &QSocketNotifier::activated, &loop_, [this] { PassOnInterrupt(); });
    }
    ShowProgress();
    StartWaiting();
    // A child that fails to start can end inside Start, and a quit before exec has no effect, so
    // entering the loop with everything ended would wait forever.
    if (!AllEnded()) {
      loop_.exec();
    }
    bar_.Finish();
    std::vector<JobReport> reports;
    for (const auto& child : children_) {
      reports.push_back(ReportOfChild(*child, limit_));
    }
    return reports;
  }

 private:
  void StartWaiting() {
    if (InterruptRequested()) {
      PassOnInterrupt();
      return;
    }
    for (const auto& child : children_) {
      // A job count of zero or less works as one; otherwise nothing would start and the loop would
      // never be told to quit.
      if (running_ >= std::max(1, input_.jobs)) {
        break;
      }
      if (!child->started) {
        Start(*child);
      }
    }
  }

  void Start(Child& child) {
    child.started = true;
    ++running_;
    child.process = std::make_unique<QProcess>();
    QProcess& process = *child.process;
    // The row's SIM PIN, never among the child's arguments.
    QProcessEnvironment environment = environment_;
    // A KR4_PIN inherited from this process must not reach a site whose row has no PIN.
    environment.remove(QStringLiteral("KR4_PIN"));
    if (!child.site->simPin.empty()) {
      environment.insert(QStringLiteral("KR4_PIN"), QString::fromStdString(child.site->simPin));
    }
    process.setProcessEnvironment(environment);
    QStringList arguments = input_.childArguments;
    arguments << QStringLiteral("--port") << QString::fromStdString(child.site->port) << QStringLiteral("--json");
    if (!input_.sitesFile.isEmpty()) {
      arguments << QStringLiteral("--sites") << input_.sitesFile;
    }
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop_, [this, &child] { TakeErrors(child); });
    QObject::connect(&process, &QProcess::finished, &loop_, [this, &child] { Ended(child); });
    // QProcess sends no finished signal when the program cannot be started, so that end is handled
    // here; a crash still arrives through finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop_, [this, &child](QProcess::ProcessError error) {
      if (error == QProcess::FailedToStart) {
        child.failedToStart = true;
        Ended(child);
      }
    });
    child.timeLimit.setSingleShot(true);
    QObject::connect(&child.timeLimit, &QTimer::timeout, &loop_, [&child] {
      child.timedOut = true;
      Stop(child);
    });
    // Started before the process, so that an immediate start failure finds the timer running and
    // Ended stops it.
    child.timeLimit.start(limit_);
    process.start(input_.program, arguments);
  }

  // Asks the child to stop between two exchanges and report; kills it if it does not.
  static void Stop(Child& child) {
    // A second interrupt, or a timeout during a stop, must not restart the grace period.
    if (child.ended || child.stopping) {
      return;
    }
    child.stopping = true;
    child.process->terminate();
    child.stopGrace.setSingleShot(true);
    QObject::connect(&child.stopGrace, &QTimer::timeout, child.process.get(), [&child] { child.process->kill(); });
    child.stopGrace.start(kStopGrace);
  }

  void PassOnInterrupt() {
#ifndef _WIN32
    // The notifier keeps firing while bytes are unread, so all are drained; the loop relies on
    // read returning, not blocking, once none are left.
    char drained[16];
    while (read(InterruptWakeDescriptor(), drained, sizeof drained) > 0) {
    }
#endif
    for (const auto& child : children_) {
      if (child->started) {
        Stop(*child);
      }
    }
    // Needed when no child is running, since then no Ended call will follow to quit the loop.
    if (AllEnded()) {
      loop_.quit();
    }
  }

  void TakeErrors(Child& child) {
    child.errorBuffer += child.process->readAllStandardError();
    qsizetype end = 0;
    // A read can end in the middle of a line; the part after the last newline stays buffered until
    // the rest arrives.
    while ((end = child.errorBuffer.indexOf('\n')) >= 0) {
      const QByteArray line = child.errorBuffer.left(end);
      child.errorBuffer.remove(0, end + 1);
      if (const std::optional<ChildProgress> progress =
              ParseChildProgressLine(std::string_view(line.constData(), static_cast<std::size_t>(line.size())))) {
        child.progress = *progress;
      } else {
        child.errors += line.toStdString() + "\n";
      }
    }
    ShowProgress();
  }

  void Ended(Child& child) {
    // Keeps the counters right if more than one signal reports the same end.
    if (child.ended) {
      return;
    }
    child.ended = true;
    child.timeLimit.stop();
    child.stopGrace.stop();
    --running_;
    ++finished_;
    if (!child.failedToStart) {
      // Collects what arrived after the last ready signal, before the report is made.
      TakeErrors(child);
    }
    // Refills the free place before AllEnded is checked.
    StartWaiting();
    ShowProgress();
    if (AllEnded()) {
      loop_.quit();
    }
  }

  // Every child started has ended, and none is left to start.
  bool AllEnded() const {
    return std::ranges::all_of(children_, [&](const auto& child) {
      // An unstarted child counts as ended only after an interrupt, because nothing will start it
      // then.
      return child->started ? child->ended : InterruptRequested();
    });
  }

  // Each controller's share: whole once ended, its own advance while it runs.
  void ShowProgress() {
    double done = 0;
    for (const auto& child : children_) {
      if (child->ended) {
        done += 1;
      } else if (child->started && child->progress.step > 0) {
        const int steps = std::max(steps_, child->progress.step);
        // With 3 steps, a child at step 2 and 50 percent gives (2 - 1 + 0.5) / 3 = 0.5; beside one
        // ended child of two, the bar shows 75. The cap keeps a running child from counting as
        // whole.
        done += std::min(0.99, (child->progress.step - 1 + child->progress.percent / 100.0) / steps);
      }
    }
    const std::size_t count = children_.size();
    bar_.Show("Sterowniki: " + std::to_string(finished_) + " z " + std::to_string(count),
              static_cast<int>(done * 100 / static_cast<double>(count)));
  }

  const BatchInput& input_;
  std::chrono::milliseconds limit_;
  int steps_;
  QProcessEnvironment environment_;
  std::vector<std::unique_ptr<Child>> children_;
  // Declared after children_, so it is destroyed first and the handlers tied to it are
  // disconnected before the processes go.
  QEventLoop loop_;
  ProgressBar bar_;
  int running_ = 0;
  std::size_t finished_ = 0;
};

}  // namespace

std::vector<JobReport> RunBatch(const BatchInput& input) { return BatchRun(input).Run(); }

}  // namespace kr4

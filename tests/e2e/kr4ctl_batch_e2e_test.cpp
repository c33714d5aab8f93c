// kr4ctl over several controllers and under an operator's hand: what its processes show,
// its exit codes, the question before a batch write, interrupts, the pace of its children,
// and what --json gives a script. Every controller is a kr4-sim on a pseudo-terminal; where
// the operator's terminal matters, kr4ctl runs on a pseudo-terminal of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <set>

#include "files/configuration_file.h"
#include "firmware_test_image.h"
#include "settings.h"
#include "sim_process.h"

namespace kr4::testing {
namespace {

const QString kCode = QString::fromLatin1(settings::kDefaultAccessCode);

// Answers slowly enough (each reply held 300 ms) that a write takes many seconds.
const QStringList kSlowController{QStringLiteral("--pace"), QStringLiteral("--verbose"), QStringLiteral("--chunk"),
                                  QStringLiteral("4096"), QStringLiteral("--latency"), QStringLiteral("300")};

QProcessEnvironment Kr4ctlEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KR4_CODE"), kCode);
  return environment;
}

struct Kr4ctlRun {
  int exitCode = -1;  // -1: it did not end by itself
  QString out;
  QString err;
};

Kr4ctlRun FinishKr4ctl(QProcess& process, int timeoutMs = 180000) {
  process.waitForFinished(timeoutMs);
  return {process.exitStatus() == QProcess::NormalExit && process.state() == QProcess::NotRunning ? process.exitCode()
                                                                                                  : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

Kr4ctlRun RunKr4ctl(const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(Kr4ctlEnvironment());
  process.start(QStringLiteral(KR4CTL_PATH), arguments);
  return FinishKr4ctl(process);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<QJsonObject> JsonLines(const QString& out) {
  std::vector<QJsonObject> objects;
  for (const QString& line : out.trimmed().split('\n', Qt::SkipEmptyParts)) {
    objects.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
  }
  return objects;
}

// The configuration the controller holds now, read by kr4ctl.
std::optional<ConfigurationRecord> HeldConfiguration(const SimProcess& sim, const QTemporaryDir& folder) {
  static int counter = 0;
  const QString path = folder.filePath(QStringLiteral("held-%1.kcf").arg(++counter));
  if (RunKr4ctl({"read", "--port", sim.PortPath(), "--output", path}).exitCode != 0) {
    return std::nullopt;
  }
  const QByteArray bytes = FileBytes(path);
  return DecodeConfigurationFile(Bytes(bytes.begin(), bytes.end()));
}

// The write requests a verbose simulator has heard: parameter codes are odd from 5 to 43.
int WritesHeard(SimProcess& sim) {
  static const QRegularExpression write(QStringLiteral("^<- [0-9A-F]{2} ([0-9A-F]{2})"),
                                        QRegularExpression::MultilineOption);
  int count = 0;
  for (auto match = write.globalMatch(sim.ErrorOutput()); match.hasNext();) {
    const int code = match.next().captured(1).toInt(nullptr, 16);
    count += code % 2 == 1 && code >= 5 && code <= 43 ? 1 : 0;
  }
  return count;
}

// The processes whose parent is `parent`, from /proc.
std::vector<pid_t> ChildrenOf(qint64 parent) {
  std::vector<pid_t> children;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const pid_t pid = entry.toInt(&number);
    const QByteArray stat = FileBytes(QStringLiteral("/proc/%1/stat").arg(entry));
    const qsizetype close = stat.lastIndexOf(')');
    if (!number || close < 0) {
      continue;
    }
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() > 1 && fields[1].toLongLong() == parent) {
      children.push_back(pid);
    }
  }
  return children;
}

bool Alive(pid_t pid) { return QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }

QByteArray ArgumentsOf(pid_t pid) {
  QByteArray arguments = FileBytes(QStringLiteral("/proc/%1/cmdline").arg(pid));
  arguments.replace('\0', ' ');
  return arguments;
}

// Three slow controllers, a file read from the first and a sites file giving each its own
// first telephone and, where `lastRow` is set, its own call limit (the last row written).
struct Bench {
  std::vector<std::unique_ptr<SimProcess>> sims;
  QTemporaryDir folder;
  QString base;
  QString sites;

  explicit Bench(int count, const QStringList& simOptions = kSlowController) {
    for (int i = 0; i < count; ++i) {
      sims.push_back(std::make_unique<SimProcess>(simOptions));
    }
    base = folder.filePath(QStringLiteral("base.kcf"));
    sites = folder.filePath(QStringLiteral("sites.csv"));
  }
  bool Started() const {
    return std::ranges::all_of(sims, [](const auto& sim) { return sim->Started(); });
  }
  SimProcess& Sim(int i) { return *sims[static_cast<std::size_t>(i)]; }
  QString Port(int i) { return Sim(i).PortPath(); }
  static QByteArray Telephone(int i) { return "60070080" + QByteArray::number(i); }

  bool ReadBase() { return RunKr4ctl({"read", "--port", Port(0), "--output", base}).exitCode == 0; }
  bool WriteSites(const QByteArray& header, const std::vector<QByteArray>& rows) {
    QByteArray text = header + "\n";
    for (const QByteArray& row : rows) {
      text += row + "\n";
    }
    return WriteBytesToFile(sites, Bytes(text.begin(), text.end()));
  }
  bool WriteTelephoneSites() {
    std::vector<QByteArray> rows;
    for (int i = 0; i < static_cast<int>(sims.size()); ++i) {
      rows.push_back(Port(i).toUtf8() + ";" + Telephone(i) + ";7");
    }
    return WriteSites("port;tel1;limit-calls", rows);
  }
};

// kr4ctl with a controlling terminal of its own, as an operator's shell starts it: standard
// input and standard error on the terminal, standard output piped for the test to read.
class TerminalKr4ctl {
 public:
  TerminalKr4ctl(const QStringList& arguments, const QProcessEnvironment& environment) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      return;
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    const std::string slave = ptsname(master_);
    process_.setProcessEnvironment(environment);
    process_.setChildProcessModifier([slave] {
      setsid();
      const int terminal = open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
      dup2(terminal, STDIN_FILENO);
      dup2(terminal, STDERR_FILENO);
    });
    process_.start(QStringLiteral(KR4CTL_PATH), arguments);
  }
  ~TerminalKr4ctl() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
    if (master_ >= 0) {
      close(master_);
    }
  }
  TerminalKr4ctl(const TerminalKr4ctl&) = delete;
  TerminalKr4ctl& operator=(const TerminalKr4ctl&) = delete;

  // Everything shown on the terminal so far.
  const QByteArray& Screen() {
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(master_, buffer, sizeof buffer)) > 0) {
      screen_.append(buffer, count);
    }
    return screen_;
  }
  bool WaitForScreen(const QByteArray& text, int timeoutMs = 60000) {
    return QTest::qWaitFor([&] { return Screen().contains(text); }, timeoutMs);
  }
  void Type(const QByteArray& keys) { [[maybe_unused]] const ssize_t written = write(master_, keys.data(), keys.size()); }
  bool EchoOn() const {
    termios settings{};
    return tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
  }
  Kr4ctlRun Finish(int timeoutMs = 120000) {
    const bool ended = QTest::qWaitFor(
        [&] {
          Screen();
          return process_.state() == QProcess::NotRunning;
        },
        timeoutMs);
    Screen();
    return {ended && process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1,
            QString::fromUtf8(process_.readAllStandardOutput()), QString::fromUtf8(screen_)};
  }
  qint64 ProcessId() const { return process_.processId(); }

 private:
  int master_ = -1;
  QProcess process_;
  QByteArray screen_;
};

// Scripts get the values themselves: volts, degrees and counts as numbers, no reading as null;
// the lines for a person stay as they were.
TEST(Kr4ctlBatchEndToEnd, StatusJsonCarriesNumbersAndTheLinesStayText) {
  SimProcess sim({QStringLiteral("--pace")});
  ASSERT_TRUE(sim.Started());
  const Kr4ctlRun run = RunKr4ctl({"status", "--port", sim.PortPath(), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject status = JsonLines(run.out).at(0);
  const QJsonArray lines = status.value("messages").toArray();
  const auto lineOf = [&](const QString& label) {
    for (const QJsonValue& line : lines) {
      if (line.toString().startsWith(label + ": ")) {
        return line.toString().mid(label.size() + 2);
      }
    }
    return QString();
  };
  // "+4,9V", "+7,3 °C" as the person reads them, the same value as the number.
  const auto shownNumber = [](QString text) {
    text.remove(QStringLiteral(" °C")).remove('V').replace(',', '.');
    return text.toDouble();
  };
  const struct {
    const char* key;
    const char* label;
  } measured[] = {{"supply", "Zasilanie 230V"}, {"battery", "Akumulator"}, {"temperature", "Temperatura"}};
  for (const auto& value : measured) {
    SCOPED_TRACE(value.key);
    ASSERT_TRUE(status.value(value.key).isDouble()) << run.out.toStdString();
    EXPECT_DOUBLE_EQ(status.value(value.key).toDouble(), shownNumber(lineOf(value.label)));
    EXPECT_TRUE(lineOf(value.label).startsWith('+') || lineOf(value.label).startsWith('-'));
  }
  const struct {
    const char* key;
    const char* label;
  } counted[] = {{"eventsWaiting", "Zdarzenia czekające"}, {"smsUsed", "SMS dzisiaj"}, {"callsUsed", "Połączenia dzisiaj"}};
  for (const auto& value : counted) {
    SCOPED_TRACE(value.key);
    ASSERT_TRUE(status.value(value.key).isDouble()) << run.out.toStdString();
    EXPECT_EQ(status.value(value.key).toInt(), lineOf(value.label).toInt());
  }
  // The simulator's modem gives no reading: null, and the line says so.
  EXPECT_EQ(lineOf(QStringLiteral("Sygnał GSM")), QStringLiteral("brak odczytu"));
  EXPECT_TRUE(status.value("signal").isNull()) << run.out.toStdString();
  EXPECT_TRUE(status.value("modem").isString());
  EXPECT_EQ(status.value("firmware").toString(), lineOf(QStringLiteral("Oprogramowanie")));
}

// The PINs of a batch reach each controller, from the sites file's column and from the base
// file, while no process of the batch carries a PIN or the code among its arguments; no more
// children run at once than --jobs allows.
TEST(Kr4ctlBatchEndToEnd, ABatchThatSetsPinsShowsNoSecretInAnyProcessArguments) {
  Bench bench(3, {QStringLiteral("--pace")});
  ASSERT_TRUE(bench.Started());
  ASSERT_TRUE(bench.ReadBase());
  const std::optional<ConfigurationRecord> base = HeldConfiguration(bench.Sim(0), bench.folder);
  ASSERT_TRUE(base);
  // The third row keeps the base file's PIN.
  const QByteArray pins[] = {"1357", "2468", ""};
  std::vector<QByteArray> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(bench.Port(i).toUtf8() + ";" + pins[i] + ";" + Bench::Telephone(i));
  }
  ASSERT_TRUE(bench.WriteSites("port;pin;tel1", rows));

  QProcess batch;
  batch.setProcessEnvironment(Kr4ctlEnvironment());
  batch.start(QStringLiteral(KR4CTL_PATH), {"write", bench.base, "--sites", bench.sites, "--yes", "--jobs", "2", "--json"});
  ASSERT_TRUE(batch.waitForStarted());
  const QByteArray secrets[] = {"1357", "2468", QByteArray(reinterpret_cast<const char*>(base->simPin.data()),
                                                           static_cast<qsizetype>(base->simPin.size())),
                                kCode.toLatin1()};
  std::set<pid_t> seen;
  std::size_t mostAtOnce = 0;
  while (!batch.waitForFinished(50)) {
    const std::vector<pid_t> children = ChildrenOf(batch.processId());
    mostAtOnce = std::max(mostAtOnce, children.size());
    std::vector<pid_t> processes = children;
    processes.push_back(static_cast<pid_t>(batch.processId()));
    for (const pid_t pid : processes) {
      seen.insert(pid);
      const QByteArray arguments = ArgumentsOf(pid);
      for (const QByteArray& secret : secrets) {
        ASSERT_FALSE(arguments.contains(secret)) << pid << ": " << arguments.toStdString();
      }
    }
  }
  const Kr4ctlRun run = FinishKr4ctl(batch);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_GE(seen.size(), 4U) << "the batch and its three children were looked at";
  EXPECT_EQ(mostAtOnce, 2U) << "--jobs 2";
  for (int i = 0; i < 3; ++i) {
    const std::optional<ConfigurationRecord> held = HeldConfiguration(bench.Sim(i), bench.folder);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->simPin, i < 2 ? AsciiBytes(pins[i].toStdString()) : base->simPin) << i;
    EXPECT_EQ(held->telephones[0], AsciiBytes(Bench::Telephone(i).toStdString())) << i;
  }
}

// 2 tells a script that no controller was touched, and only that.
TEST(Kr4ctlBatchEndToEnd, ABatchExitsTwoOnlyWhenNothingReachedAController) {
  Bench bench(2, {QStringLiteral("--pace"), QStringLiteral("--verbose")});
  ASSERT_TRUE(bench.Started());
  ASSERT_TRUE(bench.ReadBase());
  const QString missing = bench.folder.filePath(QStringLiteral("ttyNONE"));
  {
    SCOPED_TRACE("a missing port, a controller that falls silent mid-write and a good one");
    SimProcess silent(kSlowController);
    ASSERT_TRUE(silent.Started());
    QProcess batch;
    batch.setProcessEnvironment(Kr4ctlEnvironment());
    batch.start(QStringLiteral(KR4CTL_PATH), {"write", bench.base, "--port", missing, "--port", silent.PortPath(),
                                              "--port", bench.Port(0), "--set", "tel1=600100200", "--yes", "--json"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return WritesHeard(silent) >= 3; }, 60000));
    ::kill(static_cast<pid_t>(silent.ProcessId()), SIGSTOP);
    const Kr4ctlRun run = FinishKr4ctl(batch);
    ::kill(static_cast<pid_t>(silent.ProcessId()), SIGCONT);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const std::vector<QJsonObject> reports = JsonLines(run.out);
    ASSERT_EQ(reports.size(), 3U) << run.out.toStdString();
    EXPECT_EQ(reports[0].value("exitCode").toInt(), 2);
    EXPECT_EQ(reports[1].value("exitCode").toInt(), 1);
    EXPECT_EQ(reports[2].value("exitCode").toInt(), 0);
  }
  struct Case {
    const char* what;
    std::vector<QByteArray> rows;
    QStringList extra;
    int exitCode;
    const char* summary;
  };
  // A bad row is a port that is not there: a bad cell refuses the whole file before any
  // controller is reached.
  const QByteArray good = bench.Port(0).toUtf8() + ";5";
  const QByteArray missingRow = missing.toUtf8() + ";5";
  const QByteArray otherMissingRow = bench.folder.filePath(QStringLiteral("ttyGONE")).toUtf8() + ";5";
  const Case cases[] = {
      {"one good row and two bad ones", {good, missingRow, otherMissingRow}, {"--yes"}, 1, ": write – wykonano"},
      {"two bad rows", {missingRow, otherMissingRow}, {"--yes"}, 2, ": write – błąd (kod 2)"},
      {"a bad cell", {bench.Port(1).toUtf8() + ";100", missingRow}, {"--yes"}, 2, "Limit SMS"},
      {"a dry run", {good, bench.Port(1).toUtf8() + ";6"}, {"--dry-run"}, 0, ": write – próba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(bench.WriteSites("port;limit-sms", c.rows));
    const Kr4ctlRun run = RunKr4ctl(QStringList{"write", bench.base, "--sites", bench.sites} + c.extra);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.summary))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("wykonano")) && c.extra.contains("--dry-run")) << run.err.toStdString();
  }
  EXPECT_EQ(WritesHeard(bench.Sim(1)), 0) << "a bad cell or a dry run wrote";
  const std::optional<ConfigurationRecord> held = HeldConfiguration(bench.Sim(0), bench.folder);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->smsLimit.limit, 5) << "the good row was not written";
}

// SIGTERM to a batch: the children running stop between two exchanges, each reports which rows
// it wrote (and the controller holds just those), the one not started says so, every trace is
// kept, no child is left behind, and the batch exits 130.
TEST(Kr4ctlBatchEndToEnd, SigtermStopsABatchBetweenExchangesWithAReportPerController) {
  Bench bench(3);
  ASSERT_TRUE(bench.Started());
  ASSERT_TRUE(bench.ReadBase());
  ASSERT_TRUE(bench.WriteTelephoneSites());
  const QString trace = bench.folder.filePath(QStringLiteral("ruch-{port}.txt"));
  QProcess batch;
  batch.setProcessEnvironment(Kr4ctlEnvironment());
  batch.start(QStringLiteral(KR4CTL_PATH),
              {"write", bench.base, "--sites", bench.sites, "--yes", "--jobs", "2", "--json", "--trace", trace});
  ASSERT_TRUE(batch.waitForStarted());
  // Both running controllers past their first telephone, far from their last row.
  ASSERT_TRUE(QTest::qWaitFor([&] { return WritesHeard(bench.Sim(0)) >= 4 && WritesHeard(bench.Sim(1)) >= 4; }, 60000));
  const std::vector<pid_t> children = ChildrenOf(batch.processId());
  ASSERT_EQ(children.size(), 2U);
  ::kill(static_cast<pid_t>(batch.processId()), SIGTERM);
  const Kr4ctlRun run = FinishKr4ctl(batch, 60000);
  EXPECT_EQ(run.exitCode, 130) << run.err.toStdString();
  for (const pid_t child : children) {
    EXPECT_FALSE(Alive(child)) << "a child outlived its batch";
  }
  const std::vector<QJsonObject> reports = JsonLines(run.out);
  ASSERT_EQ(reports.size(), 3U) << run.out.toStdString();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QJsonObject& report = reports[static_cast<std::size_t>(i)];
    EXPECT_EQ(report.value("exitCode").toInt(), 130);
    const QJsonArray written = report.value("written").toArray();
    ASSERT_GE(written.size(), 3) << report.value("failure").toString().toStdString();
    ASSERT_LT(written.size(), 20);
    EXPECT_EQ(written[2].toString(), QStringLiteral("Telefon nr. 1"));
    EXPECT_TRUE(report.value("failure").toString().contains(QStringLiteral("Zapisano w KR-4 %1 z 20").arg(written.size())))
        << report.value("failure").toString().toStdString();
    // The rows written are exactly those the report names: the telephone but not the call limit.
    const std::optional<ConfigurationRecord> held = HeldConfiguration(bench.Sim(i), bench.folder);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->telephones[0], AsciiBytes(Bench::Telephone(i).toStdString()));
    EXPECT_NE(held->callLimit, 7);
    const QByteArray traced = FileBytes(QString(trace).replace(QStringLiteral("{port}"), QFileInfo(bench.Port(i)).fileName()));
    EXPECT_GE(traced.count("PC → KR-4"), 21 + written.size()) << "the trace is missing or cut";
  }
  EXPECT_EQ(reports[2].value("exitCode").toInt(), 130);
  EXPECT_TRUE(reports[2].value("failure").toString().contains(QStringLiteral("przed rozpoczęciem")));
  EXPECT_FALSE(bench.Sim(2).ErrorOutput().contains("<-")) << "the controller not started heard something";
}

// Ctrl-C on the operator's terminal: during a batch, whose bar has shown the controllers' own
// advance before any of them ended, and at the hidden code prompt. Each ends with exit 130,
// its report, and the terminal's echo on.
TEST(Kr4ctlBatchEndToEnd, CtrlCOnTheTerminalEndsWithAReportAndTheEchoOn) {
  Bench bench(2);
  ASSERT_TRUE(bench.Started());
  ASSERT_TRUE(bench.ReadBase());
  ASSERT_TRUE(bench.WriteTelephoneSites());
  {
    SCOPED_TRACE("a batch write");
    TerminalKr4ctl batch({"write", bench.base, "--sites", bench.sites, "--yes"}, Kr4ctlEnvironment());
    // Neither controller has ended, yet the bar has moved.
    ASSERT_TRUE(batch.WaitForScreen("Sterowniki: 0 z 2 [#"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return WritesHeard(bench.Sim(0)) >= 2 && WritesHeard(bench.Sim(1)) >= 2; }, 60000));
    batch.Type("\x03");
    const Kr4ctlRun run = batch.Finish();
    EXPECT_EQ(run.exitCode, 130) << run.err.toStdString();
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(run.err.contains("[" + bench.Port(i) + "] Przerwano (Ctrl-C lub SIGTERM). Zapisano w KR-4"))
          << run.err.toStdString();
      EXPECT_TRUE(run.err.contains(bench.Port(i) + ": write – przerwano (kod 130)")) << run.err.toStdString();
    }
    EXPECT_TRUE(batch.EchoOn());
  }
  {
    SCOPED_TRACE("the hidden code prompt");
    QProcessEnvironment environment = Kr4ctlEnvironment();
    environment.remove(QStringLiteral("KR4_CODE"));
    TerminalKr4ctl status({"status", "--port", bench.Port(0)}, environment);
    ASSERT_TRUE(status.WaitForScreen("Kod dostępu KR-4: "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status.EchoOn(); }, 5000));
    status.Type("\x03");
    const Kr4ctlRun run = status.Finish();
    EXPECT_EQ(run.exitCode, 130) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("nic nie wysłano"))) << run.err.toStdString();
    EXPECT_TRUE(status.EchoOn()) << "the terminal was left without echo";
  }
}

// A child that hangs (frozen here) is stopped once it outlives its command's longest possible
// time and reported; the batch ends and the other controller's report stands.
TEST(Kr4ctlBatchEndToEnd, AHungChildIsStoppedAndReported) {
  Bench bench(2, {QStringLiteral("--pace")});
  ASSERT_TRUE(bench.Started());
  QProcess batch;
  batch.setProcessEnvironment(Kr4ctlEnvironment());
  batch.start(QStringLiteral(KR4CTL_PATH), {"status", "--port", bench.Port(0), "--port", bench.Port(1), "--json"});
  ASSERT_TRUE(batch.waitForStarted());
  std::vector<pid_t> children;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (children = ChildrenOf(batch.processId())).size() == 2; }, 10000));
  // The child of the first port, frozen: its report is the first.
  const auto first = std::ranges::find_if(
      children, [&](pid_t pid) { return ArgumentsOf(pid).contains(" --port " + bench.Port(0).toUtf8() + " "); });
  ASSERT_NE(first, children.end());
  const pid_t hung = *first;
  ::kill(hung, SIGSTOP);
  const Kr4ctlRun run = FinishKr4ctl(batch, 120000);
  ASSERT_NE(run.exitCode, -1) << "the batch hung with its child";
  EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
  EXPECT_FALSE(Alive(hung));
  const std::vector<QJsonObject> reports = JsonLines(run.out);
  ASSERT_EQ(reports.size(), 2U) << run.out.toStdString();
  EXPECT_EQ(reports[0].value("exitCode").toInt(), 1);
  EXPECT_TRUE(reports[0].value("failure").toString().contains(QStringLiteral("najdłuższy możliwy czas")))
      << reports[0].value("failure").toString().toStdString();
  EXPECT_EQ(reports[1].value("exitCode").toInt(), 0);
}

// A batch write on a terminal reads every controller and shows all the differences first, then
// asks once; "n" leaves every controller as it was (exit 4), "t" writes them all.
TEST(Kr4ctlBatchEndToEnd, ABatchWriteShowsEveryDifferenceThenAsksOnce) {
  Bench bench(2, {QStringLiteral("--pace"), QStringLiteral("--verbose")});
  ASSERT_TRUE(bench.Started());
  ASSERT_TRUE(bench.ReadBase());
  ASSERT_TRUE(bench.WriteTelephoneSites());
  const struct {
    const char* answer;
    int exitCode;
    bool written;
  } answers[] = {{"n\n", 4, false}, {"t\n", 0, true}};
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.answer);
    TerminalKr4ctl batch({"write", bench.base, "--sites", bench.sites}, Kr4ctlEnvironment());
    ASSERT_TRUE(batch.WaitForScreen("write: 2 sterowników. Wykonać? [t/N]"));
    // Asked with both controllers' differences shown and nothing written yet.
    EXPECT_EQ(WritesHeard(bench.Sim(0)) + WritesHeard(bench.Sim(1)), 0);
    batch.Type(answer.answer);
    const Kr4ctlRun run = batch.Finish();
    EXPECT_EQ(run.exitCode, answer.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("Wykonać?")), 1) << run.err.toStdString();
    for (int i = 0; i < 2; ++i) {
      const QString difference = "[" + bench.Port(i) + "]   Telefon nr. 1: „(pusty)” → „" + Bench::Telephone(i) + "”";
      EXPECT_TRUE(run.out.contains(difference)) << run.out.toStdString();
      const std::optional<ConfigurationRecord> held = HeldConfiguration(bench.Sim(i), bench.folder);
      ASSERT_TRUE(held);
      EXPECT_EQ(held->telephones[0] == AsciiBytes(Bench::Telephone(i).toStdString()), answer.written);
    }
  }
}

}  // namespace
}  // namespace kr4::testing

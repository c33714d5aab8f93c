#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/controller.h"
#include "link/frames.h"
#include "link/port_error.h"
#include "operations/backup_keeper.h"
#include "operations/controller_line.h"
#include "operations/device_commands.h"
#include "operations/operator.h"
#include "virtual_link_host.h"

namespace kr4::testing {

// The simulated controller on a controller line, in virtual time: each answer leaves the
// controller at 4800 baud, one after the other, so a request that comes meanwhile (a stop)
// is taken between two of them, as on the wire.
class SimulatedLine {
 public:
  explicit SimulatedLine(const sim::ControllerOptions& options = {})
      : controller_(options), line_(host_, [this] { return TimeOfDay{0, 0, 0, static_cast<int>(host_.NowMs() % 1000)}; }) {
    host_.Drive(line_);
    line_.SetTrafficKeeper(&traffic_);
    host_.SetResponder([this](const Bytes& frame) {
      if (loseOn_ && frame.at(1) == *loseOn_) {
        loseOn_.reset();
        LosePortAt(host_.NowMs() + 1);  // before any answer could come
        return;
      }
      controller_.Receive(frame);
      Pump();
    });
  }

  VirtualLinkHost& host() { return host_; }
  ControllerLine& line() { return line_; }
  sim::Controller& controller() { return controller_; }
  const TrafficLog& traffic() const { return traffic_.Log(); }

  // The controller falls silent (unplugged, or hung) after this many more answers.
  void AnswerOnly(int answers) { answersLeft_ = answers; }
  // The port goes at `atMs` of virtual time, as the Qt owner reports a lost port.
  void LosePortAt(std::int64_t atMs) {
    host_.ScheduleCall(atMs - host_.NowMs(), [this] {
      host_.SetPortOpen(false);
      line_.PortLost("Utracono połączenie z portem");
    });
  }

  // The port goes just after a request of this code is written.
  void LosePortOn(std::uint8_t code) { loseOn_ = code; }

  // Logs in with the controller's code, as the login use case leaves the line.
  void LogIn() {
    const Bytes code = AsciiBytes(controller_.AccessCode());
    const LoginOutcome login = kr4::LogIn(line_.link(), code);
    ASSERT_EQ(login.result, LoginResult::kAccepted);
    line_.BeginSession(code, login.firmwareVersion.value_or(""));
  }

  // The codes of the requests written, in order.
  std::vector<std::uint8_t> SentCodes() const {
    std::vector<std::uint8_t> codes;
    for (const VirtualLinkHost::Write& write : host_.Writes()) {
      codes.push_back(write.frame.at(1));
    }
    return codes;
  }

 private:
  void Pump() {
    if (pumping_ || !controller_.HasOutput()) {
      return;
    }
    pumping_ = true;
    host_.ScheduleCall(0, [this] { SendNext(); });
  }
  void SendNext() {
    Bytes chunk;
    while (chunk.empty() && controller_.HasOutput()) {
      chunk = controller_.TakeChunk();
    }
    if (chunk.empty() || answersLeft_ == 0) {
      pumping_ = false;
      return;
    }
    if (answersLeft_ > 0) {
      --answersLeft_;
    }
    // About 2 ms a byte at 4800 baud; the next answer starts once this one is out.
    const std::int64_t wireMs = static_cast<std::int64_t>(chunk.size()) * 2 + 1;
    host_.ScheduleReceive(wireMs, chunk);
    host_.ScheduleCall(wireMs, [this] { SendNext(); });
  }

  VirtualLinkHost host_;
  sim::Controller controller_;
  ControllerLine line_;
  KeptTraffic traffic_;
  int answersLeft_ = -1;
  std::optional<std::uint8_t> loseOn_;
  bool pumping_ = false;
};

// An operator with its answers given beforehand, who keeps everything they were shown.
class ScriptedOperator : public Operator {
 public:
  std::map<Question, bool> answers;  // a question not listed is answered no
  bool approve = true;

  bool Confirm(Question question, const std::string& detail) override {
    asked.emplace_back(question, detail);
    const auto answer = answers.find(question);
    return answer != answers.end() && answer->second;
  }
  bool ApproveDifferences(const std::vector<ValueDifference>& shown) override {
    differences.push_back(shown);
    return approve;
  }
  void ActivityBegins(Activity activity) override {
    begun.emplace_back(activity, readsAhead + static_cast<int>(written.size()));
  }
  void BeforeRequest() override { ++readsAhead; }
  void Progress(Activity activity, int percent) override { progress.emplace_back(activity, percent); }
  void ParameterWritten(const Parameter& parameter, const Bytes& /*sent*/) override { written.push_back(parameter.row); }
  void ReadBackCompared(const std::vector<ValueDifference>& mismatches) override {
    compared.push_back({mismatches, told.size() + warned.size()});
  }
  void BackupTaken(const std::string& path) override { backups.push_back(path); }
  void Tell(const std::string& text) override { told.push_back(text); }
  void Warn(const std::string& text) override { warned.push_back(text); }

  std::vector<std::pair<Question, std::string>> asked;
  std::vector<std::vector<ValueDifference>> differences;
  int readsAhead = 0;  // read requests the operator's face was told of before they went out
  // Each transfer as it began, with the reads and writes that had gone out before it.
  std::vector<std::pair<Activity, int>> begun;
  std::vector<std::pair<Activity, int>> progress;
  std::vector<int> written;
  std::vector<std::string> backups;
  // Each read-back's mismatches as compared, with how many outcomes had been told before.
  struct Comparison {
    std::vector<ValueDifference> mismatches;
    std::size_t toldBefore;
  };
  std::vector<Comparison> compared;
  std::vector<std::string> told;
  std::vector<std::string> warned;
};

// Backups kept in memory, or refused with the reason a full disk gives.
class MemoryBackups : public BackupKeeper {
 public:
  std::optional<std::string> refusal;

  KeptBackup KeepConfiguration(const ParameterValues& confirmed, const Bytes& accessCode,
                               const BackupName& name) override {
    if (refusal) {
      return {std::nullopt, *refusal};
    }
    configurations.push_back({confirmed, accessCode, name});
    return {"kopia-" + std::to_string(configurations.size()) + ".kcf", {}};
  }
  KeptBackup KeepHistoryLog(const Bytes& fileBytes, const ClockTime& /*time*/) override {
    if (refusal) {
      return {std::nullopt, *refusal};
    }
    logs.push_back(fileBytes);
    return {"historia-" + std::to_string(logs.size()) + ".csv", {}};
  }

  struct Configuration {
    ParameterValues values;
    Bytes accessCode;
    BackupName name;
  };
  std::vector<Configuration> configurations;
  std::vector<Bytes> logs;
};

}  // namespace kr4::testing

/*
 * Runs one command against one controller from input check to report. ControllerJob::Run goes
 * through fixed stages: Prepare and the question come first and need no port, Connect opens the
 * port and logs in, RunCommand dispatches, and Finish logs out and closes. Failures, lost ports
 * and interrupts leave these stages by their own routes, but each ends in the same JobReport, with
 * the trace written if one was asked for and a line exists. ReportJson turns that report into the
 * object printed for scripts.
 */
#include "cli/controller_job.h"

#include <QJsonArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "cli/command_line_operator.h"
#include "cli/command_report.h"
#include "cli/commands/commands.h"
#include "cli/interrupt_watch.h"
#include "cli/progress_bar.h"
#include "cli/secret_input.h"
#include "cli/sites_file.h"
#include "link/port_error.h"
#include "operations/configuration_cases.h"
#include "operations/configuration_transfer.h"
#include "operations/controller_line.h"
#include "operations/history_fetch.h"
#include "operations/outcome_texts.h"
#include "operations/session_cases.h"
#include "platform/host/backup_folder.h"
#include "platform/host/backup_store.h"
#include "platform/host/local_clock.h"
#include "platform/host/whole_file_writer.h"
#include "platform/serial/qt_controller_line.h"
#include "session/password_rules.h"
#include "session/port_fault_text.h"
#include "text/cp1250.h"
#ifdef _WIN32
#include "platform/serial/windows_serial_port.h"
#else
#include "platform/serial/qt_serial_port.h"
#endif

namespace kr4 {

namespace {

constexpr int kBaudRate = 4800;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The question of a command that changes the controller without reading it first; a write
// asks once it has shown the differences.
std::optional<Question> QuestionOf(Command command) {
  switch (command) {
    case Command::kErase:
      return Question::kEraseHistory;
    case Command::kFirmware:
      return Question::kUpdateFirmware;
    case Command::kPassword:
      return Question::kChangePassword;
    case Command::kRestart:
      return Question::kRestart;
    case Command::kResetCounters:
      return Question::kZeroCounters;
    // Commands that need no question before the port opens land here, including the write, so a
    // new command that changes the controller must get its own case above or it will run unasked.
    default:
      return std::nullopt;
  }
}

// The frame every command runs in: its input checked, its question asked, the port opened,
// the login, the command, the logout, the report and the trace.
class ControllerJob {
 public:
  // Members are initialised in the order they are declared, not the order written here. says_ uses
  // report_ and bar_, and person_ uses says_, so their declarations must stay in that sequence.
  explicit ControllerJob(const JobInput& input)
      : input_(input),
        options_(input.options),
        report_{.port = input.port, .linesPrinted = input.printAsItGoes, .exitCode = kExitDone, .lines = {}, .failure = {}, .details = {}},
        says_(report_, bar_, input.printAsItGoes),
        person_(says_, bar_, input.port, options_.yes),
        backups_(BackupFolder(), WithPortName("{port}", input.port)) {}

  JobReport Run() {
    try {
      if (const std::optional<JobFailure> refused = Prepare()) {
        return Failed(*refused);
      }
      // A refusal here returns before Connect, which is what makes the message that nothing was
      // sent true.
      if (const std::optional<Question> question = QuestionOf(options_.command);
          question && !person_.AskFirst(*question)) {
        return Failed(JobFailure{kExitDeclined, kDeclinedNothingSentText});
      }
      StopIfInterrupted();
      if (!Connect()) {
        // The two causes get different codes: a port that did not open is kExitUsage because
        // nothing was sent, while a refused login is kExitFailed because the controller was
        // already addressed. The fallback text serves only when the line kept no failure.
        return Failed(JobFailure{portNotOpened_ ? kExitUsage : kExitFailed,
                                 line().Failure().value_or("Port " + input_.port + " niedostępny")});
      }
      StopIfInterrupted();
      Finish(RunCommand());
    } catch (const PortError& failure) {
      // The port failed under a request: lost (the line has kept why), or a write that failed
      // or timed out, which the window too takes for a lost port.
      bar_.Finish();
      // line() may be used here because Connect creates qtLine_ before it opens the port, so a
      // request cannot fail without one.
      return Failed(JobFailure{
          kExitFailed, WithCutShort(line().Failure().value_or(PortLostText(failure.Fault(), input_.port)))});
    } catch (const OperationInterrupted&) {
      return Interrupted();
    }
    WriteTrace();
    return report_;
  }

 private:
  // Everything that can be refused before the port opens: nothing is sent for bad input.
  std::optional<JobFailure> Prepare() {
    if (options_.command == Command::kWrite) {
      if (std::optional<JobFailure> refused = PrepareWrite(input_, toSend_)) {
        return refused;
      }
    }
    if (options_.command == Command::kFirmware) {
      if (std::optional<JobFailure> refused = PrepareFirmware(input_, image_)) {
        return refused;
      }
    }
    if (options_.command == Command::kPassword && !IsValidNewPassword(input_.newCode)) {
      return JobFailure{kExitUsage, std::string(kInvalidNewPasswordMessage)};
    }
    // Refuses when a question would be needed but nobody can answer it. --yes answers in advance
    // and --dry-run changes nothing, so neither needs a terminal.
    if (AsksFirst(options_.command) && !options_.yes && !options_.dryRun && !CanAskOperator()) {
      return JobFailure{kExitUsage, UnaskedRefusal(options_.command)};
    }
    return std::nullopt;
  }

  // Valid only after Connect has created qtLine_; code that may run earlier tests the pointer
  // first, as WithCutShort and WriteTrace do.
  ControllerLine& line() { return qtLine_->line(); }

  bool Connect() {
#ifdef _WIN32
    port_ = std::make_unique<WindowsSerialPort>();
#else
    port_ = std::make_unique<QtSerialPort>();
#endif
    port_->SetPortName(FromUtf8(input_.port));
    port_->SetBaudRate(kBaudRate);
    // The line keeps using the port it is given, and port_ is declared before qtLine_ so that the
    // port is destroyed after it.
    qtLine_ = std::make_unique<QtControllerLine>(*port_, LocalTimeOfDay);
    // Attached before the port opens, so the trace includes the login.
    if (!options_.trace.empty()) {
      line().SetTrafficKeeper(&traffic_);
    }
    // Both are created before the open and the login, because RunCommand dereferences them without
    // a test.
    transfer_.emplace(line().link());
    TakeParameterReplies(line(), *transfer_);
    history_.emplace(line(), person_, LocalClockNow);
    try {
      port_->Open();
    } catch (const PortOpenError& error) {
      // A port that is not there, busy or forbidden: nothing was sent.
      line().NoteFailure(PortOpenFailureText(error));
      portNotOpened_ = true;
      return false;
    }
    port_->SetDtr(true);
    port_->SetRts(false);
    if (options_.bootloader) {
      return true;  // the bootloader answers nothing but blocks: no login, no logout
    }
    const LoginOutcome login =
        LogInToController(line(), person_, Utf8ToCp1250(input_.accessCode).value_or(Bytes{}));
    // portNotOpened_ stays false on this path, which is how Run tells a failed login from a port
    // that would not open.
    if (login.result != LoginResult::kAccepted) {
      return false;
    }
    report_.details.insert(QStringLiteral("firmware"), FromUtf8(line().session().firmwareVersion));
    return true;
  }

  int RunCommand() {
    CommandRun run{input_, says_, person_, line(), *transfer_, *history_, backups_, cutShort_};
    switch (options_.command) {
      case Command::kStatus:
        return RunStatus(run);
      case Command::kRead:
        return RunRead(run);
      case Command::kWrite:
        return RunWrite(run, toSend_);
      case Command::kHistory:
        return RunHistory(run);
      case Command::kErase:
        return RunErase(run);
      case Command::kClock:
        return RunClock(run);
      case Command::kRestart:
        return RunRestart(run);
      case Command::kResetCounters:
        return RunResetCounters(run);
      case Command::kPassword:
        return RunPassword(run);
      case Command::kFirmware:
        return RunFirmware(run, image_);
      case Command::kWatch:
        return RunWatch(run);
      // Listing ports involves no controller, so this command has no work here and ends as bad
      // usage.
      case Command::kPorts:
        break;
    }
    return kExitUsage;
  }

  // Logs out where a session still stands (a restarted controller has none), and closes the port.
  void Finish(int exitCode) {
    report_.exitCode = exitCode;
    // A restart is left out even if the line still counts as logged in: the restarted controller
    // would not answer the logout.
    if (line().LoggedIn() && options_.command != Command::kRestart) {
      LogOutOfController(line(), person_, LogoutReason::kEndOfWork);
    }
    ClosePort();
    if (exitCode != kExitDone) {
      // The line's own failure comes first because it names the cause, such as an unanswered
      // request; the command's noted problem is used when the line has none.
      report_.failure = WithCutShort(line().Failure().value_or(says_.Problem()));
    }
  }

  // The message, and how far the transfer or download it cut short had got.
  std::string WithCutShort(const std::string& message) const {
    // Without a line no transfer can have started, so the message is returned as it is.
    return qtLine_ ? ReportedFailure(message, qtLine_->line(), cutShort_) : message;
  }

  void ClosePort() {
    if (port_) {
      port_->Close();  // every frame written has left the port by now: a write waits until it has
    }
  }

  // Sends no logout: its callers have either no accepted login yet or a port that has just failed.
  JobReport Failed(const JobFailure& failure) {
    report_.exitCode = failure.exitCode;
    report_.failure = failure.message;
    ClosePort();
    WriteTrace();
    return report_;
  }

  // Stopped between two exchanges: logged out as usual, with what the controller now holds.
  JobReport Interrupted() {
    // Ends the progress bar first, so that the messages that follow do not land on its line.
    bar_.Finish();
    std::string text = "Przerwano (Ctrl-C lub SIGTERM).";
    // Only a write can leave the controller with a mixture of old and new values, so only here are
    // the rows listed. With 3 of 20 written, the text gives both numbers and the three names; with
    // all 20 written, it says instead that the read-back was not completed.
    if (options_.command == Command::kWrite) {
      const std::vector<std::string>& written = person_.Written();
      QJsonArray rows;
      std::string names;
      for (const std::string& row : written) {
        rows.append(FromUtf8(row));
        names += (names.empty() ? "" : ", ") + row;
      }
      report_.details.insert(QStringLiteral("written"), rows);
      const std::size_t all = ParameterTable().size();
      if (written.empty()) {
        text += " Nic nie zapisano w KR-4.";
      } else if (written.size() == all) {
        text += " Zapisano w KR-4 wszystkie " + std::to_string(all) + " parametrów; odczyt kontrolny nie został dokończony.";
      } else {
        text += " Zapisano w KR-4 " + std::to_string(written.size()) + " z " + std::to_string(all) +
                " parametrów: " + names + "; pozostałe mają dawne wartości.";
      }
    }
    // Interrupted before Connect made a line: there is no session to end, so the short route is
    // enough.
    if (!qtLine_) {
      return Failed(JobFailure{kExitInterrupted, text});
    }
    says_.ReplaceProblem(text);
    Finish(kExitInterrupted);
    // Finish has just set the failure, perhaps from the line's own text; this puts the
    // interruption back as the reason reported.
    report_.failure = WithCutShort(text);
    WriteTrace();
    return report_;
  }

  void WriteTrace() {
    if (options_.trace.empty() || !qtLine_ || traceWritten_) {
      return;
    }
    // Set before the write is tried, so a file that cannot be written is not attempted again.
    traceWritten_ = true;
    const std::string text = TrafficLogText(traffic_.Log().Records());
    // Only the owner may read or write the trace, since it records the traffic with the
    // controller.
    const WriteResult result = WriteWholeFile(FromUtf8(options_.trace), Bytes(text.begin(), text.end()),
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A trace that could not be written adds a line to the report but leaves the exit code alone:
    // the command's own result still stands.
    if (result != WriteResult::kWritten) {
      says_.Say(WriteFailureText(result, options_.trace));
    }
  }

  // Held by reference, so the JobInput must outlive the job; RunControllerJob meets this by
  // running the job within a single expression.
  const JobInput& input_;
  const CommandOptions& options_;
  JobReport report_;
  ProgressBar bar_;
  CommandReport says_;
  CommandLineOperator person_;
  FolderBackups backups_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<QtControllerLine> qtLine_;
  KeptTraffic traffic_;
  std::optional<ConfigurationTransfer> transfer_;  // once the line is there
  std::optional<HistoryFetch> history_;
  ParameterValues toSend_;
  Bytes image_;
  std::string cutShort_;
  bool portNotOpened_ = false;
  bool traceWritten_ = false;
};

}  // namespace

JobReport RunControllerJob(const JobInput& input) { return ControllerJob(input).Run(); }

QJsonObject ReportJson(const JobReport& report, Command command) {
  // The command's findings go in first. QJsonObject::insert replaces an existing key, so a finding
  // named like one of the fixed keys below would be overwritten by it.
  QJsonObject object = report.details;
  object.insert(QStringLiteral("port"), FromUtf8(report.port));
  object.insert(QStringLiteral("command"), FromUtf8(CommandName(command)));
  object.insert(QStringLiteral("exitCode"), report.exitCode);
  object.insert(QStringLiteral("ok"), report.exitCode == kExitDone);
  QJsonArray lines;
  for (const std::string& line : report.lines) {
    lines.append(FromUtf8(line));
  }
  object.insert(QStringLiteral("messages"), lines);
  // The key is left out when there is no failure, so a script should test \"ok\" or the exit code
  // and not expect an empty string.
  if (!report.failure.empty()) {
    object.insert(QStringLiteral("failure"), FromUtf8(report.failure));
  }
  return object;
}

}  // namespace kr4

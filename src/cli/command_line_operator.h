#pragma once

#include <set>
#include <string>
#include <vector>

#include "cli/command_report.h"
#include "operations/operator.h"

namespace kr4 {

class ProgressBar;

// The operator on kr4ctl's terminal: questions on the controlling terminal (or --yes), the
// progress bar on standard error, outcomes as the report's lines and failures as its problem.
// A command that changes the controller is asked before the port opens; the use case's own
// question is then answered already.
class CommandLineOperator : public Operator {
 public:
  CommandLineOperator(CommandReport& report, ProgressBar& bar, std::string port, bool yes)
      : report_(report), bar_(bar), port_(std::move(port)), yes_(yes) {}

  // Asks `question`, worded for the command line, once; true to go on.
  bool AskFirst(Question question);
  // The rows the controller acknowledged in the write under way, in order.
  const std::vector<std::string>& Written() const { return written_; }

  bool Confirm(Question question, const std::string& detail) override;
  bool ApproveDifferences(const std::vector<ValueDifference>& differences) override;
  void Progress(Activity activity, int percent) override;
  void ProgressEnded() override;
  void ParameterWritten(const Parameter& parameter, const Bytes& sent) override;
  void BackupTaken(const std::string& path) override;
  void Tell(const std::string& text) override { report_.Say(text); }
  void Warn(const std::string& text) override { report_.NoteProblem(text); }

  // The differences as the report's lines and findings.
  void ShowDifferences(const std::vector<ValueDifference>& differences);

 private:
  bool Asked(const std::string& question);

  CommandReport& report_;
  ProgressBar& bar_;
  std::string port_;
  bool yes_;
  std::set<Question> answeredYes_;
  std::vector<std::string> written_;
};

// The question a command asks before the port opens; nothing for one that does not.
const char* QuestionBeforeConnecting(Question question);

}  // namespace kr4

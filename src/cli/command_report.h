#pragma once

#include <QJsonValue>
#include <QString>
#include <string>

#include "cli/controller_job.h"
#include "common/bytes.h"
#include "operations/controller_line.h"
#include "platform/host/write_result.h"

namespace kr4 {

class ProgressBar;

// The report as a command builds it: its lines, printed as they come on a terminal's single
// run (so that the differences are on the screen before the question about them), its
// findings for --json, and the problem that ended the work while the line stood.
class CommandReport {
 public:
  CommandReport(JobReport& report, ProgressBar& bar, bool printAsItGoes)
      : report_(report), bar_(bar), printAsItGoes_(printAsItGoes) {}

  void Say(const std::string& line);
  void Detail(const QString& key, const QJsonValue& value) { report_.details.insert(key, value); }
  // The first problem is the one reported.
  void NoteProblem(const std::string& text);
  const std::string& Problem() const { return problem_; }
  void ReplaceProblem(const std::string& text) { problem_ = text; }

 private:
  JobReport& report_;
  ProgressBar& bar_;
  bool printAsItGoes_;
  std::string problem_;
};

// A failure's message as the report gives it: `message`, and on a line of its own how far the
// work it cut short had got, in the words of the configuration transfer the line noted or
// else in the command's own (`commandCutShort`).
std::string ReportedFailure(const std::string& message, const ControllerLine& line, const std::string& commandCutShort);

// A file the command writes, said in the report; false with the problem noted when it fails.
bool SaveCommandFile(CommandReport& report, const std::string& path, const Bytes& bytes, bool ownerOnly);

// Why a file could not be written, as the command says it.
std::string WriteFailureText(WriteResult result, const std::string& path);

}  // namespace kr4

/*
 * Collects what a command has to say and words its failures. Lines go into the job's report and,
 * when asked for, straight to standard output; problems are held back in the CommandReport until
 * they are read. SaveCommandFile joins the two ends: it writes a file, then records either its
 * path or the worded failure.
 */
#include "cli/command_report.h"

#include <QFileDevice>
#include <cstdio>

#include "cli/progress_bar.h"
#include "platform/host/whole_file_writer.h"

namespace kr4 {

void CommandReport::Say(const std::string& line) {
  report_.lines.push_back(line);
  if (printAsItGoes_) {
    // The progress bar is finished before the line is printed, and the flush puts the line out at
    // once.
    bar_.Finish();
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
}

void CommandReport::NoteProblem(const std::string& text) {
  // An empty text does not take the place: a later problem can still be noted.
  if (problem_.empty()) {
    problem_ = text;
  }
}

std::string ReportedFailure(const std::string& message, const ControllerLine& line, const std::string& commandCutShort) {
  std::string cutShort = line.CutShortText();
  if (cutShort.empty()) {
    cutShort = commandCutShort;
  }
  return cutShort.empty() ? message : message + "\n" + cutShort;
}

// Empty for a written file; results without wording of their own get the general message with the
// path.
std::string WriteFailureText(WriteResult result, const std::string& path) {
  switch (result) {
    case WriteResult::kWritten:
      return {};
    case WriteResult::kNotARegularFile:
      return "Błąd zapisu: " + path + " nie jest zwykłym plikiem";
    case WriteResult::kDanglingLink:
      return "Błąd zapisu: " + path + " jest dowiązaniem do nieistniejącego pliku";
    case WriteResult::kDiskFull:
      return "Błąd zapisu: brak miejsca na dysku (" + path + ")";
    case WriteResult::kNoPermission:
      return "Błąd zapisu: brak uprawnień do " + path;
    case WriteResult::kReadOnlyDisk:
      return "Błąd zapisu: dysk tylko do odczytu (" + path + ")";
    case WriteResult::kNoFolder:
      return "Błąd zapisu: nie ma folderu dla " + path;
    default:
      return "Błąd zapisu: " + path;
  }
}

bool SaveCommandFile(CommandReport& report, const std::string& path, const Bytes& bytes, bool ownerOnly) {
  // Without ownerOnly no permissions are passed, which leaves them to the writer.
  const std::optional<QFileDevice::Permissions> permissions =
      ownerOnly ? std::optional(QFileDevice::ReadOwner | QFileDevice::WriteOwner) : std::nullopt;
  const WriteResult result = WriteWholeFile(QString::fromStdString(path), bytes, permissions);
  if (result != WriteResult::kWritten) {
    report.NoteProblem(WriteFailureText(result, path));
    return false;
  }
  report.Detail(QStringLiteral("output"), QString::fromStdString(path));
  return true;
}

}  // namespace kr4

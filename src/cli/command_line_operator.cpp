#include "cli/command_line_operator.h"

#include <QJsonArray>
#include <QJsonObject>

#include "cli/interrupt_watch.h"
#include "cli/progress_bar.h"
#include "cli/secret_input.h"

namespace kr4 {

namespace {

// What a use case's activity is called on the bar.
const char* ProgressCaption(Activity activity) {
  switch (activity) {
    case Activity::kReading:
      return "Odczyt konfiguracji";
    case Activity::kReadingToCompare:
      return "Odczyt konfiguracji do porównania";
    case Activity::kReadingForBackup:
      return "Odczyt konfiguracji do kopii zapasowej";
    case Activity::kWriting:
      return "Zapis konfiguracji";
    case Activity::kReadingBack:
      return "Sprawdzam zapis w nadajniku";
    case Activity::kDownloadingHistory:
      return "Pobieranie historii";
    case Activity::kUpdatingFirmware:
      break;
  }
  return "Aktualizacja oprogramowania";
}

}  // namespace

const char* QuestionBeforeConnecting(Question question) {
  switch (question) {
    case Question::kEraseHistory:
      return "Skasować historię w KR-4? Najpierw zostanie pobrana do pliku obok kopii zapasowych.";
    case Question::kUpdateFirmware:
      return "Zaktualizować oprogramowanie KR-4? NIE WYŁĄCZAJ KR-4 Z ZASILANIA.";
    case Question::kChangePassword:
      return "Zmienić kod dostępu KR-4?";
    case Question::kRestart:
      return "Uruchomić ponownie KR-4?";
    case Question::kZeroCounters:
      return "Wyzerować dzisiejsze liczniki SMS i połączeń w KR-4?";
    case Question::kReadBeforeComparing:
    case Question::kGoOnWithoutBackup:
      break;
  }
  return nullptr;
}

bool CommandLineOperator::Asked(const std::string& question) {
  // Without a terminal the command has been refused unless --yes was given.
  if (yes_) {
    return true;
  }
  bar_.Finish();
  const bool yes = AskOperator("[" + port_ + "] " + question);
  StopIfInterrupted();  // Ctrl-C at the question ends the read of the answer
  return yes;
}

bool CommandLineOperator::AskFirst(Question question) {
  const bool yes = Asked(QuestionBeforeConnecting(question));
  if (yes) {
    answeredYes_.insert(question);
  }
  return yes;
}

bool CommandLineOperator::Confirm(Question question, const std::string& /*detail*/) {
  // kr4ctl reads before it compares, and never goes on without a backup: a script could not
  // have been asked.
  return question == Question::kReadBeforeComparing || answeredYes_.contains(question);
}

void CommandLineOperator::ShowDifferences(const std::vector<ValueDifference>& differences) {
  QJsonArray changes;
  report_.Say(differences.empty() ? "Zmiany przed zapisem: brak, KR-4 ma już te wartości"
                                  : "Zmiany przed zapisem: " + std::to_string(differences.size()));
  for (const ValueDifference& difference : differences) {
    report_.Say("  " + difference.label + ": „" + difference.before + "” → „" + difference.after + "”");
    changes.append(QJsonObject{{QStringLiteral("parameter"), QString::fromStdString(difference.label)},
                               {QStringLiteral("controller"), QString::fromStdString(difference.before)},
                               {QStringLiteral("new"), QString::fromStdString(difference.after)}});
  }
  report_.Detail(QStringLiteral("differences"), changes);
}

bool CommandLineOperator::ApproveDifferences(const std::vector<ValueDifference>& differences) {
  ShowDifferences(differences);
  return Asked("Zapisać konfigurację do KR-4?");
}

void CommandLineOperator::Progress(Activity activity, int percent) {
  bar_.Show(ProgressCaption(activity), percent);
  // After each exchange of a configuration transfer an interrupt stops it; the download asks
  // for its stop itself, and the firmware update keeps its own pace.
  if (activity != Activity::kDownloadingHistory && activity != Activity::kUpdatingFirmware) {
    StopIfInterrupted();
  }
}

void CommandLineOperator::ProgressEnded() { bar_.Finish(); }

void CommandLineOperator::ParameterWritten(const Parameter& parameter, const Bytes& /*sent*/) {
  written_.emplace_back(parameter.label);
}

void CommandLineOperator::BackupTaken(const std::string& path) {
  report_.Say("Kopia zapasowa: " + path);
  report_.Detail(QStringLiteral("backup"), QString::fromStdString(path));
}

}  // namespace kr4

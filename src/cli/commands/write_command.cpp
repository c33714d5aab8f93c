/*
 * Prepares and performs the write of a configuration. PrepareWrite works before the port opens: it
 * loads the file, lays the settings over it and checks the result, so bad input costs no traffic.
 * RunWrite then takes those finished values, lets WriteConfiguration do the exchange and turns its
 * outcome into messages, details and an exit code.
 */
#include <QJsonArray>

#include "cli/commands/commands.h"
#include "cli/commands/input_file.h"
#include "cli/parameter_names.h"
#include "files/file_image.h"
#include "operations/configuration_source.h"
#include "operations/outcome_texts.h"

namespace kr4 {

std::optional<JobFailure> PrepareWrite(const JobInput& input, ParameterValues& toSend) {
  const CommandOptions& options = input.options;
  std::string refusal;
  const std::optional<Bytes> file = ReadInputFile(options.input, kFileImageSize, refusal);
  if (!file) {
    return JobFailure{kExitUsage, refusal};
  }
  FileConfigurationResult loaded = ConfigurationOfFileImage(*file);
  if (!loaded.configuration) {
    return JobFailure{kExitUsage, loaded.refusal + " (" + options.input + ")"};
  }
  // The file's values are the base; what follows overwrites single entries, so the order of the
  // steps below decides which source wins.
  toSend = loaded.configuration->values;
  // The sites file's row is this controller's own and wins over the common settings.
  for (const auto* settings : {&options.settings, &input.siteSettings}) {
    // A later setting replaces an earlier one: with tel1 given both by --set and in the sites row,
    // the row's value is sent.
    for (const auto& [name, value] : *settings) {
      if (std::optional<std::string> why = ApplySetting(toSend, name, value)) {
        return JobFailure{kExitUsage, *why};
      }
    }
  }
  // Applied after both lists, so this PIN replaces the one from the file.
  if (std::optional<std::string> why =
          input.simPin.empty() ? std::nullopt : ApplySetting(toSend, kSimPinName, input.simPin)) {
    return JobFailure{kExitUsage, *why};  // names the field, never the PIN
  }
  // Checks the finished set, since a value may be acceptable alone but the whole is known only
  // after the last override.
  if (std::optional<std::string> why = RefusalToSend(toSend)) {
    return JobFailure{kExitUsage, *why};
  }
  return std::nullopt;
}

int RunWrite(CommandRun& run, const ParameterValues& toSend) {
  ConfigurationWork work = run.Work();
  // The lambda holds a reference to toSend, which stays valid because the caller owns the values
  // for the whole call.
  const WriteOutcome outcome = WriteConfiguration(
      work, WriteRequest{[&toSend] { return std::optional<ParameterValues>(toSend); }, true, run.options().dryRun});
  using End = WriteOutcome::End;
  switch (outcome.end) {
    case End::kCompared:
      run.person.ShowDifferences(outcome.differences);
      run.report.Say("Próba (--dry-run): nic nie zapisano");
      return kExitDone;
    case End::kDeclined:
      run.report.NoteProblem(kDeclinedNothingChangedText);
      return kExitDeclined;
    case End::kNoBackup:
      run.report.NoteProblem(NoBackupText(outcome.backupFailure));
      return kExitFailed;
    case End::kRefused:
    case End::kCutShort:
      return kExitFailed;
    case End::kWritten:
    case End::kVerified:
      return kExitDone;
    // The only outcome that leaves the switch; the code below lists the labels that differ and
    // returns the exit code reserved for this case.
    case End::kMismatched:
      break;
  }
  QJsonArray disagreeing;
  for (const ValueDifference& mismatch : outcome.mismatches) {
    disagreeing.append(QString::fromStdString(mismatch.label));
  }
  run.report.Detail(QStringLiteral("readBackMismatches"), disagreeing);
  return kExitReadBackDisagrees;
}

}  // namespace kr4

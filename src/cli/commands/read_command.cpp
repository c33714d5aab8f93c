/*
 * Reads the configuration from the controller and saves it as a file. Each stage can end the
 * command with kExitFailed: the transfer, the record built from the confirmed values and the
 * session's access code, the check of each value, the save. As the save comes last, a failed read
 * or a refused value leaves the output file untouched.
 */
#include "cli/commands/commands.h"
#include "config/field_checks.h"
#include "files/configuration_file.h"
#include "files/record_values.h"

namespace kr4 {

int RunRead(CommandRun& run) {
  ConfigurationWork work = run.Work();
  if (!ReadConfiguration(work, Activity::kReading)) {
    return kExitFailed;
  }
  const ParameterValues& read = run.transfer.Confirmed();
  const std::optional<ConfigurationRecord> record = RecordOfValues(read, run.line.session().accessCode);
  if (!record) {
    run.report.NoteProblem("KR-4 nie podał całej konfiguracji.");
    return kExitFailed;
  }
  // What the controller holds must be what a file may hold, as the window's save checks.
  for (const Parameter& parameter : ParameterTable()) {
    // Dereferencing is valid only while each parameter has a confirmed value; an incomplete read
    // has already returned above, where no record could be built.
    if (std::optional<std::string> why = RefusalOfPayload(parameter, *read[IndexOf(parameter)])) {
      run.report.NoteProblem(*why);
      return kExitFailed;
    }
  }
  if (!SaveCommandFile(run.report, run.options().output, EncodeConfigurationFile(*record), true)) {
    return kExitFailed;
  }
  run.report.Say("Zapisano konfigurację w pliku " + run.options().output);
  return kExitDone;
}

}  // namespace kr4

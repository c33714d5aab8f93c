/*
 * Checks a firmware image before the port opens, then drives its transfer and turns the outcome
 * into an exit code and a report. The transfer speaks through a FirmwareView, adapted here to the
 * command line: progress and information go to the operator, and the error text is kept until
 * RunFirmware reads it. Once the restart has been sent, run.cutShort holds advice on resuming, so
 * it is there if the work ends early.
 */
#include <functional>

#include "cli/commands/commands.h"
#include "cli/commands/input_file.h"
#include "cli/progress_bar.h"
#include "files/file_image.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "firmware/firmware_view.h"
#include "operations/firmware_update.h"
#include "operations/outcome_texts.h"

namespace kr4 {

namespace {

// What the firmware transfer shows, told on the command line.
class CommandLineFirmwareView : public FirmwareView {
 public:
  CommandLineFirmwareView(Operator& person, std::function<void()> restartSent)
      : person_(person), restartSent_(std::move(restartSent)) {}
  void MarkLoggedOut() override {}
  void RestartSent() override { restartSent_(); }
  void Beep() override {}
  void ShowInfoBox(const std::string& text) override { person_.Tell(text); }
  // Held, not reported: RunFirmware notes it as the problem when the update ends in kFailed.
  void ShowErrorBox(const std::string& text) override { failure_ = text; }
  void ShowProgressBar() override { person_.Progress(Activity::kUpdatingFirmware, 0); }
  void SetProgress(int percent) override { person_.Progress(Activity::kUpdatingFirmware, percent); }
  const std::string& Failure() const { return failure_; }

 private:
  Operator& person_;
  std::function<void()> restartSent_;
  std::string failure_;
};

}  // namespace

std::optional<JobFailure> PrepareFirmware(const JobInput& input, Bytes& image) {
  const std::string& path = input.options.input;
  std::string refusal;
  const std::optional<Bytes> file = ReadInputFile(path, kMaxFirmwareImageSize, refusal);
  if (!file) {
    return JobFailure{kExitUsage, refusal};
  }
  const FileCheck check = CheckFileImage(*file, kFirmwareMagic);
  // Format and size are judged before the checksum, so a file of another kind is called a wrong
  // format and not a damaged image.
  if (!check.formatOk || !FirmwareImageSizeAcceptable(file->size())) {
    return JobFailure{kExitUsage, std::string(kWrongFormatMessage) + " (" + path + ")"};
  }
  if (!check.checksumOk) {
    return JobFailure{kExitUsage, std::string(kChecksumErrorMessage) + " (" + path + ")"};
  }
  // Assigned after the last check; on a failure the caller's image is left untouched.
  image = *file;
  return std::nullopt;
}

int RunFirmware(CommandRun& run, const Bytes& image) {
  const std::string again =
      "Ponów: kr4ctl firmware " + run.options().input + " --port " + run.input.port + " --bootloader";
  // Runs when the transfer reports the restart sent. The text is set then and not after
  // UpdateFirmware returns, so that it also stands if an exception leaves that call.
  CommandLineFirmwareView view(run.person, [&run, again] {
    run.cutShort = std::string("Przerwano aktualizację oprogramowania KR-4.\n") + kWaitingInBootloaderText + "\n" + again;
  });
  ConfigurationWork work = run.Work();
  std::string noBackup;
  // A controller waiting in its bootloader has no configuration to back up.
  const UpdateEnd end = UpdateFirmware(work, view, image, !run.options().bootloader, noBackup);
  run.person.ProgressEnded();
  switch (end) {
    case UpdateEnd::kDelivered:
      // The restart left its interruption text here; a delivered update must not carry it.
      run.cutShort.clear();
      return kExitDone;
    case UpdateEnd::kFailed:
      run.cutShort = again;  // the failure's text says the rest
      run.report.NoteProblem(view.Failure());
      return kExitFailed;
    case UpdateEnd::kNoBackup:
      run.report.NoteProblem(NoBackupText(noBackup));
      return kExitFailed;
    // Nothing is noted for these two; run.cutShort stays as the transfer left it.
    case UpdateEnd::kDeclined:
    case UpdateEnd::kCutShort:
      break;
  }
  return kExitFailed;
}

}  // namespace kr4

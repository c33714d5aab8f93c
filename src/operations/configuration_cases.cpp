/*
 * Runs the configuration's read, backup and write as sequences of steps over one controller line,
 * asking the operator in between. WriteConfiguration is the longest path: check the payloads, read
 * if needed, compare, approve, back up, write, read back. Each step may end it early, and the
 * outcome's end says where. The transfer's confirmed values are the shared state: a read fills
 * them, and the comparison and the backup use them.
 */
#include "operations/configuration_cases.h"

#include "operations/configuration_source.h"
#include "operations/outcome_texts.h"

namespace kr4 {

namespace {

// A transfer's progress shown to the operator as `activity`, and kept for the words that say
// how far a transfer cut short had got.
class ProgressView : public TransferView {
 public:
  ProgressView(Operator& person, Activity activity) : person_(person), activity_(activity) {}
  void BeforeRequest() override { person_.BeforeRequest(); }
  void ShowProgress(int percent) override {
    // Kept before the operator is told, so the words for a step cut short have the latest
    // percentage.
    percent_ = percent;
    person_.Progress(activity_, percent);
  }
  void ParameterWritten(const Parameter& parameter, const Bytes& sent) override {
    person_.ParameterWritten(parameter, sent);
  }
  int Percent() const { return percent_; }

 private:
  Operator& person_;
  Activity activity_;
  int percent_ = 0;
};

// The payloads when they may go out as they are; the operator has been told otherwise.
std::optional<ParameterValues> CheckedPayloads(ConfigurationWork& work, const WriteRequest& request) {
  // No payloads means that the face has already told the operator why, so no warning is given
  // here; a refusal found below is told here.
  std::optional<ParameterValues> payloads = request.payloads();
  if (!payloads) {
    return std::nullopt;
  }
  if (std::optional<std::string> refusal = RefusalToSend(*payloads)) {
    work.person.Warn(*refusal);
    return std::nullopt;
  }
  return payloads;
}

}  // namespace

void TakeParameterReplies(ControllerLine& line, ConfigurationTransfer& transfer, ShowReadValue shown) {
  // The handler keeps a reference to the transfer, which must therefore outlive the line's use of
  // it, while `shown` is moved in and owned by the handler.
  line.HandleReplies(ReplyType::kParameter, [&transfer, shown = std::move(shown)](std::uint8_t type, const Bytes& payload) {
    const std::optional<ConfigurationTransfer::ReadValue> read = transfer.TakeReply(type, payload);
    if (read && shown) {
      shown(*read, payload);
    }
  });
}

bool ReadConfiguration(ConfigurationWork& work, Activity activity) {
  ProgressView view(work.person, activity);
  // The step's text is built from the view when it is asked for, so the view is declared first and
  // outlives the step.
  ControllerLine::StepUnderWay step(work.line, [&view] { return ReadCutShortText(view.Percent()); });
  work.person.ActivityBegins(activity);
  const bool read = work.transfer.ReadAll(view);
  work.person.ProgressEnded();
  // Only a complete read marks the step as finished; otherwise its text tells how far the read
  // got.
  if (read) {
    step.Finished();
  }
  return read;
}

bool KeepBackupBefore(ConfigurationWork& work, BackupOperation operation, std::string& failure) {
  // Cleared at the start because an empty text has a meaning on return: with false it stands for a
  // read cut short, and a leftover from the caller would be taken for a reason.
  failure.clear();
  // One unknown parameter is enough to need a read, as the backup is to hold the whole
  // configuration.
  if (!AllKnown(work.transfer.Confirmed())) {
    if (!work.line.LoggedIn()) {
      // Nothing can be read: the operator decides whether the work goes on without a backup.
      if (work.person.Confirm(Question::kGoOnWithoutBackup, kNotLoggedInNoBackupText)) {
        return true;
      }
      failure = kNotLoggedInNoBackupText;
      return false;
    }
    if (!ReadConfiguration(work, Activity::kReadingForBackup)) {
      return false;
    }
  }
  const ControllerLine::Session& session = work.line.session();
  const BackupName name{work.localTime(), operation, BackupVersion(session.firmwareVersion)};
  const KeptBackup backup = work.backups.KeepConfiguration(work.transfer.Confirmed(), session.accessCode, name);
  if (backup.path) {
    work.person.BackupTaken(*backup.path);
    return true;
  }
  // A backup that could not be kept does not stop the work by itself: the operator sees the reason
  // and may go on. The reason reaches the caller only when the answer is no.
  if (work.person.Confirm(Question::kGoOnWithoutBackup, backup.failure)) {
    return true;
  }
  failure = backup.failure;
  return false;
}

WriteOutcome WriteConfiguration(ConfigurationWork& work, const WriteRequest& request) {
  using End = WriteOutcome::End;
  // Starts as kRefused, so the returns after refused payloads, here and after the questions, leave
  // `end` as it is.
  WriteOutcome outcome;
  std::optional<ParameterValues> payloads = CheckedPayloads(work, request);
  if (!payloads) {
    return outcome;
  }
  if (!AllKnown(work.transfer.Confirmed())) {
    if (!work.person.Confirm(Question::kReadBeforeComparing, {})) {
      outcome.end = End::kDeclined;
      return outcome;
    }
    if (!ReadConfiguration(work, Activity::kReadingToCompare)) {
      outcome.end = End::kCutShort;
      return outcome;
    }
  }
  outcome.differences = CompareParameterValues(work.transfer.Confirmed(), *payloads);
  // Comes before the approval and the backup, so a comparison alone asks for neither, though it
  // may still have asked to read the controller first.
  if (request.compareOnly) {
    outcome.end = End::kCompared;
    return outcome;
  }
  if (!work.person.ApproveDifferences(outcome.differences)) {
    outcome.end = End::kDeclined;
    return outcome;
  }
  std::string noBackup;
  if (!KeepBackupBefore(work, BackupOperation::kConfigurationWrite, noBackup)) {
    // KeepBackupBefore returned false either way; an empty reason tells a read cut short from an
    // operator who would not go on without a backup.
    outcome.end = noBackup.empty() ? End::kCutShort : End::kNoBackup;
    outcome.backupFailure = noBackup;
    return outcome;
  }
  // The questions let the window run: the session may have ended, its fields changed.
  if (!work.line.LoggedIn() || !work.line.link().CanStartWaitedRequest()) {
    outcome.end = End::kCutShort;
    return outcome;
  }
  payloads = CheckedPayloads(work, request);
  if (!payloads) {
    return outcome;
  }
  {
    // The block ends the write's step and view before the read-back starts a step of its own.
    ProgressView view(work.person, Activity::kWriting);
    ControllerLine::StepUnderWay step(work.line, [&] {
      return WriteCutShortText(view.Percent(), work.transfer.LastWrite());
    });
    work.person.ActivityBegins(Activity::kWriting);
    outcome.sent = work.transfer.WriteAll(*payloads, view);
    work.person.ProgressEnded();
    // `sent` holds only what was acknowledged, so a write that stopped after 7 of the 20
    // parameters leaves 13 unset and ends as kCutShort, with the 7 still in the outcome.
    if (!AllKnown(outcome.sent)) {
      outcome.end = End::kCutShort;
      return outcome;
    }
    step.Finished();
  }
  // A session that ended after the last acknowledgement still counts as written, only without a
  // read-back.
  if (!request.readBack || !work.line.LoggedIn()) {
    outcome.end = End::kWritten;
    return outcome;
  }
  // The write itself was complete by now: kCutShort together with a full `sent` means that only
  // the read-back failed.
  if (!ReadConfiguration(work, Activity::kReadingBack)) {
    outcome.end = End::kCutShort;
    return outcome;
  }
  outcome.mismatches = work.transfer.ReadBackMismatches(outcome.sent);
  work.person.ReadBackCompared(outcome.mismatches);
  if (outcome.mismatches.empty()) {
    outcome.end = End::kVerified;
    work.person.Tell(ReadBackConfirmedText());
  } else {
    outcome.end = End::kMismatched;
    work.person.Warn(ReadBackMismatchText(outcome.mismatches));
  }
  return outcome;
}

}  // namespace kr4

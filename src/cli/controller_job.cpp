#include "cli/controller_job.h"

#include <QFile>
#include <cstdio>
#include <functional>
#include <QFileDevice>
#include <QJsonArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "cli/interrupt_watch.h"
#include "cli/parameter_names.h"
#include "cli/progress_bar.h"
#include "cli/secret_input.h"
#include "cli/sites_file.h"
#include "config/field_checks.h"
#include "files/backup_names.h"
#include "files/configuration_file.h"
#include "files/file_image.h"
#include "files/record_values.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_transfer.h"
#include "firmware/firmware_view.h"
#include "history/history_csv_file.h"
#include "history/history_text_file.h"
#include "link/port_error.h"
#include "operations/configuration_cases.h"
#include "operations/configuration_source.h"
#include "operations/configuration_transfer.h"
#include "operations/controller_line.h"
#include "operations/device_commands.h"
#include "operations/history_fetch.h"
#include "operations/operator.h"
#include "operations/outcome_texts.h"
#include "protocol/protocol.h"
#include "platform/host/backup_folder.h"
#include "platform/host/backup_store.h"
#include "platform/host/local_clock.h"
#include "platform/host/whole_file_writer.h"
#include "platform/serial/qt_controller_line.h"
#include "session/password_rules.h"
#include "session/status_reply.h"
#include "session/port_fault_text.h"
#include "session/status_text.h"
#include "text/cp1250.h"
#ifdef _WIN32
#include "platform/serial/windows_serial_port.h"
#else
#include "platform/serial/qt_serial_port.h"
#endif

namespace kr4 {

namespace {

constexpr int kBaudRate = 4800;
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Why a job stopped: the report's exit code and message.
struct JobFailure {
  int exitCode;
  std::string message;
};

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A file the command reads whole: only a regular file, at most `maxSize` bytes.
std::optional<Bytes> ReadInputFile(const std::string& path, std::size_t maxSize, std::string& refusal) {
  const QString name = FromUtf8(path);
  QFile file(name);
  if (!IsRegularFileOrAbsent(name) || !file.open(QIODevice::ReadOnly)) {
    refusal = "Nie można otworzyć pliku " + path;
    return std::nullopt;
  }
  if (file.size() > static_cast<qint64>(maxSize)) {
    refusal = std::string(kWrongFormatMessage) + ": " + path;
    return std::nullopt;
  }
  const QByteArray contents = file.readAll();
  return Bytes(contents.begin(), contents.end());
}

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

// What the firmware transfer shows, told on the command line.
class CommandLineFirmwareView : public FirmwareView {
 public:
  CommandLineFirmwareView(ProgressBar& bar, std::function<void(const std::string&)> say,
                          std::function<void()> restartSent)
      : bar_(bar), say_(std::move(say)), restartSent_(std::move(restartSent)) {}
  void MarkLoggedOut() override {}
  void RestartSent() override { restartSent_(); }
  void Beep() override {}
  void ShowInfoBox(const std::string& text) override { say_(text); }
  void ShowErrorBox(const std::string& text) override { failure_ = text; }
  void ShowProgressBar() override { bar_.Show("Aktualizacja oprogramowania", 0); }
  void SetProgress(int percent) override { bar_.Show("Aktualizacja oprogramowania", percent); }
  const std::string& Failure() const { return failure_; }

 private:
  ProgressBar& bar_;
  std::function<void(const std::string&)> say_;
  std::function<void()> restartSent_;
  std::string failure_;
};

class ControllerJob : private Operator {
 public:
  explicit ControllerJob(const JobInput& input) : input_(input), options_(input.options) {
    report_.port = input.port;
    report_.linesPrinted = input.printAsItGoes;
  }

  JobReport Run() {
    try {
      if (const std::optional<JobFailure> refused = Prepare()) {
        return Failed(*refused);
      }
      if (const char* question = QuestionBeforeConnecting(); question != nullptr && !Confirmed(question)) {
        return Failed(JobFailure{kExitDeclined, "Przerwano na życzenie operatora: nic nie wysłano do KR-4."});
      }
      StopIfInterrupted();
      if (!Connect()) {
        return Failed(line().Failure().value_or("Port " + input_.port + " niedostępny"),
                      portNotOpened_ ? kExitUsage : kExitFailed);
      }
      StopIfInterrupted();
      const int exitCode = RunCommand();
      Finish(exitCode);
    } catch (const PortError& failure) {
      // The port failed under a request: lost (the line has kept why), or a write that failed
      // or timed out, which the window too takes for a lost port.
      bar_.Finish();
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
    std::string refusal;
    if (options_.command == Command::kWrite) {
      const std::optional<Bytes> file = ReadInputFile(options_.input, kFileImageSize, refusal);
      if (!file) {
        return JobFailure{kExitUsage, refusal};
      }
      FileConfigurationResult loaded = ConfigurationOfFileImage(*file);
      if (!loaded.configuration) {
        return JobFailure{kExitUsage, loaded.refusal + " (" + options_.input + ")"};
      }
      toSend_ = loaded.configuration->values;
      // The sites file's row is this controller's own and wins over the common settings.
      for (const auto* settings : {&options_.settings, &input_.siteSettings}) {
        for (const auto& [name, value] : *settings) {
          if (std::optional<std::string> why = ApplySetting(toSend_, name, value)) {
            return JobFailure{kExitUsage, *why};
          }
        }
      }
      if (std::optional<std::string> why =
              input_.simPin.empty() ? std::nullopt : ApplySetting(toSend_, kSimPinName, input_.simPin)) {
        return JobFailure{kExitUsage, *why};  // names the field, never the PIN
      }
      if (std::optional<std::string> why = RefusalToSend(toSend_)) {
        return JobFailure{kExitUsage, *why};
      }
    }
    if (options_.command == Command::kFirmware) {
      const std::optional<Bytes> image = ReadInputFile(options_.input, kMaxFirmwareImageSize, refusal);
      if (!image) {
        return JobFailure{kExitUsage, refusal};
      }
      const FileCheck check = CheckFileImage(*image, kFirmwareMagic);
      if (!check.formatOk || !FirmwareImageSizeAcceptable(image->size())) {
        return JobFailure{kExitUsage, std::string(kWrongFormatMessage) + " (" + options_.input + ")"};
      }
      if (!check.checksumOk) {
        return JobFailure{kExitUsage, std::string(kChecksumErrorMessage) + " (" + options_.input + ")"};
      }
      image_ = *image;
    }
    if (options_.command == Command::kPassword && !IsValidNewPassword(input_.newCode)) {
      return JobFailure{kExitUsage, std::string(kInvalidNewPasswordMessage)};
    }
    if (AsksFirst(options_.command) && !options_.yes && !options_.dryRun && !CanAskOperator()) {
      return JobFailure{kExitUsage, UnaskedRefusal(options_.command)};
    }
    return std::nullopt;
  }

  // The question of a command that changes the controller without reading it first; a write
  // asks once it has shown the differences.
  const char* QuestionBeforeConnecting() const {
    switch (options_.command) {
      case Command::kErase:
        return "Skasować historię w KR-4? Najpierw zostanie pobrana do pliku obok kopii zapasowych.";
      case Command::kFirmware:
        return "Zaktualizować oprogramowanie KR-4? NIE WYŁĄCZAJ KR-4 Z ZASILANIA.";
      case Command::kPassword:
        return "Zmienić kod dostępu KR-4?";
      case Command::kRestart:
        return "Uruchomić ponownie KR-4?";
      case Command::kResetCounters:
        return "Wyzerować dzisiejsze liczniki SMS i połączeń w KR-4?";
      default:
        return nullptr;
    }
  }

  ControllerLine& line() { return qtLine_->line(); }

  bool Connect() {
#ifdef _WIN32
    port_ = std::make_unique<WindowsSerialPort>();
#else
    port_ = std::make_unique<QtSerialPort>();
#endif
    port_->SetPortName(FromUtf8(input_.port));
    port_->SetBaudRate(kBaudRate);
    qtLine_ = std::make_unique<QtControllerLine>(*port_, LocalTimeOfDay);
    if (!options_.trace.empty()) {
      line().SetTrafficKeeper(&traffic_);
    }
    transfer_.emplace(line().link());
    TakeParameterReplies(line(), *transfer_);
    history_.emplace(line(), static_cast<Operator&>(*this), LocalClockNow);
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
      loggedOut_ = true;  // the bootloader answers nothing but blocks: no login, no logout
      return true;
    }
    accessCode_ = Utf8ToCp1250(input_.accessCode).value_or(Bytes{});
    const LoginOutcome login = LogIn(line().link(), accessCode_);
    if (login.result != LoginResult::kAccepted) {
      line().NoteFailure(login.result == LoginResult::kRefused ? kWrongPasswordText : kNoReplyText);
      return false;
    }
    firmwareVersion_ = login.firmwareVersion.value_or("");
    line().BeginSession(accessCode_, firmwareVersion_);
    report_.details.insert(QStringLiteral("firmware"), FromUtf8(firmwareVersion_));
    return true;
  }

  ConfigurationWork Work() { return ConfigurationWork{line(), *transfer_, *this, backups_, LocalClockNow}; }

  int RunCommand() {
    switch (options_.command) {
      case Command::kStatus:
        return Status();
      case Command::kRead:
        return Read();
      case Command::kWrite:
        return Write();
      case Command::kHistory:
        return History();
      case Command::kErase:
        return Erase();
      case Command::kClock: {
        const ClockTime now = LocalClockNow();
        SetControllerClock(line().link(), now);
        Say("Zegar KR-4 ustawiony na " + BackupTimeText(now));
        return kExitDone;
      }
      case Command::kRestart:
        RestartController(line().link());
        Say("KR-4 uruchamia się ponownie");
        return kExitDone;
      case Command::kResetCounters:
        ZeroDailyCounters(line().link());
        Say("Wyzerowano dzisiejsze liczniki SMS i połączeń");
        return kExitDone;
      case Command::kPassword:
        if (!ChangeAccessCode(line().link(), input_.newCode)) {
          return kExitFailed;
        }
        Say(std::string(kPasswordChangedMessage));
        return kExitDone;
      case Command::kFirmware:
        return Firmware();
      case Command::kPorts:
        break;
    }
    return kExitUsage;
  }

  int Status() {
    const std::optional<StatusReply> status = ReadStatus(line().link());
    if (!status) {
      NoteProblem(kNoReplyText);
      return kExitFailed;
    }
    const std::string signal = status->signal == kNoSignalReading ? "brak odczytu" : std::to_string(status->signal);
    Say("Oprogramowanie: " + (firmwareVersion_.empty() ? std::string("nieznane") : firmwareVersion_));
    Say("Zasilanie 230V: " + FormatVoltage(status->supplyWord));
    Say("Akumulator: " + FormatVoltage(status->batteryWord));
    Say("Temperatura: " + FormatLiveTemperature(status->temperatureWord) + " °C");
    Say("Modem: " + ModemStageText(status->modemStage));
    Say("Sygnał GSM: " + signal);
    Say("Zdarzenia czekające: " + std::to_string(status->eventsWaiting));
    Say("SMS dzisiaj: " + std::to_string(status->smsUsed));
    Say("Połączenia dzisiaj: " + std::to_string(status->callsUsed));
    // For scripts the values themselves: volts, degrees and counts as numbers.
    const auto tenths = [](int value) { return QJsonValue(value / 10.0); };
    report_.details.insert(QStringLiteral("firmware"),
                           firmwareVersion_.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(FromUtf8(firmwareVersion_)));
    report_.details.insert(QStringLiteral("supply"), tenths(VoltageTenths(status->supplyWord)));
    report_.details.insert(QStringLiteral("battery"), tenths(VoltageTenths(status->batteryWord)));
    report_.details.insert(QStringLiteral("temperature"), tenths(LiveTemperatureTenths(status->temperatureWord)));
    report_.details.insert(QStringLiteral("modem"), FromUtf8(ModemStageText(status->modemStage)));
    report_.details.insert(QStringLiteral("signal"), status->signal == kNoSignalReading
                                                         ? QJsonValue(QJsonValue::Null)
                                                         : QJsonValue(static_cast<int>(status->signal)));
    report_.details.insert(QStringLiteral("eventsWaiting"), static_cast<int>(status->eventsWaiting));
    report_.details.insert(QStringLiteral("smsUsed"), static_cast<int>(status->smsUsed));
    report_.details.insert(QStringLiteral("callsUsed"), static_cast<int>(status->callsUsed));
    return kExitDone;
  }

  int Read() {
    ConfigurationWork work = Work();
    if (!ReadConfiguration(work, Activity::kReading)) {
      return kExitFailed;
    }
    const std::optional<ConfigurationRecord> record = RecordOfValues(transfer_->Confirmed(), accessCode_);
    if (!record) {
      NoteProblem("KR-4 nie podał całej konfiguracji.");
      return kExitFailed;
    }
    // What the controller holds must be what a file may hold, as the window's save checks.
    for (const Parameter& parameter : ParameterTable()) {
      if (std::optional<std::string> why =
              RefusalOfPayload(parameter, *transfer_->Confirmed()[IndexOf(parameter)])) {
        NoteProblem(*why);
        return kExitFailed;
      }
    }
    if (!SaveFile(options_.output, EncodeConfigurationFile(*record), kOwnerOnly)) {
      return kExitFailed;
    }
    Say("Zapisano konfigurację w pliku " + options_.output);
    return kExitDone;
  }

  bool SaveFile(const std::string& path, const Bytes& bytes, std::optional<QFileDevice::Permissions> permissions) {
    const WriteResult result = WriteWholeFile(FromUtf8(path), bytes, permissions);
    if (result != WriteResult::kWritten) {
      NoteProblem(WriteFailureText(result, path));
      return false;
    }
    report_.details.insert(QStringLiteral("output"), FromUtf8(path));
    return true;
  }

  // The backup before the work that can lose what the controller holds.
  bool Backup(BackupOperation operation) {
    ConfigurationWork work = Work();
    std::string failure;
    if (KeepBackupBefore(work, operation, failure)) {
      return true;
    }
    if (!failure.empty()) {
      NoteProblem(NoBackupText(failure));
    }
    return false;
  }

  // Without a terminal Prepare has refused the command unless --yes was given.
  bool Confirmed(const std::string& question) {
    if (options_.yes) {
      return true;
    }
    bar_.Finish();
    const bool yes = AskOperator("[" + input_.port + "] " + question);
    StopIfInterrupted();  // Ctrl-C at the question ends the read of the answer
    return yes;
  }

  void ShowDifferences(const std::vector<ValueDifference>& differences) {
    QJsonArray changes;
    Say(differences.empty() ? "Zmiany przed zapisem: brak, KR-4 ma już te wartości"
                            : "Zmiany przed zapisem: " + std::to_string(differences.size()));
    for (const ValueDifference& difference : differences) {
      Say("  " + difference.label + ": „" + difference.before + "” → „" + difference.after + "”");
      changes.append(QJsonObject{{QStringLiteral("parameter"), FromUtf8(difference.label)},
                                 {QStringLiteral("controller"), FromUtf8(difference.before)},
                                 {QStringLiteral("new"), FromUtf8(difference.after)}});
    }
    report_.details.insert(QStringLiteral("differences"), changes);
  }

  int Write() {
    ConfigurationWork work = Work();
    const WriteOutcome outcome =
        WriteConfiguration(work, WriteRequest{[this] { return std::optional<ParameterValues>(toSend_); },
                                              true, options_.dryRun});
    using End = WriteOutcome::End;
    switch (outcome.end) {
      case End::kCompared:
        ShowDifferences(outcome.differences);
        Say("Próba (--dry-run): nic nie zapisano");
        return kExitDone;
      case End::kDeclined:
        NoteProblem(kDeclinedNothingChangedText);
        return kExitDeclined;
      case End::kNoBackup:
        NoteProblem(NoBackupText(outcome.backupFailure));
        return kExitFailed;
      case End::kRefused:
      case End::kCutShort:
        return kExitFailed;
      case End::kWritten:
      case End::kVerified:
        return kExitDone;
      case End::kMismatched:
        break;
    }
    QJsonArray disagreeing;
    for (const ValueDifference& mismatch : outcome.mismatches) {
      disagreeing.append(FromUtf8(mismatch.label));
    }
    report_.details.insert(QStringLiteral("readBackMismatches"), disagreeing);
    return kExitReadBackDisagrees;
  }

  // The whole log; false with the reason noted when it did not all come.
  bool DownloadHistory(const std::string& whatIsKept) {
    DownloadEnd end = DownloadEnd::kUnanswered;
    try {
      // An interrupt stops the download as the window's stop does, between two entries.
      end = history_->RunToEnd([] { return InterruptRequested(); });
    } catch (const PortError&) {
      cutShort_ = CameShortText(whatIsKept);  // the port went mid-download
      throw;
    }
    bar_.Finish();
    const HistoryDownload& download = history_->Download();
    if (InterruptRequested()) {
      cutShort_ = PartialHistoryText(download) + ". " + whatIsKept;
    }
    StopIfInterrupted();
    report_.details.insert(QStringLiteral("entries"), download.Received());
    report_.details.insert(QStringLiteral("announced"), download.Announced());
    if (end == DownloadEnd::kUnanswered) {
      line().NoteFailure(kNoReplyText);
      cutShort_ = CameShortText(whatIsKept);
      return false;
    }
    if (end == DownloadEnd::kStopped) {
      NoteProblem(HistoryStoppedText(download) + whatIsKept);
      return false;
    }
    // An end after fewer entries than announced (some lost on the line) leaves a partial log
    // too; kept, it would pass for the whole one.
    if (download.CutShort()) {
      NoteProblem(CutShortHistoryText(download) + " " + whatIsKept);
      return false;
    }
    return true;
  }

  // How much of the announced log came, once the header has said how much would, and what was
  // therefore not done.
  std::string CameShortText(const std::string& whatIsKept) const {
    const std::string cutShort = history_->CutShortText();
    return cutShort.empty() ? whatIsKept : cutShort + " " + whatIsKept;
  }

  int History() {
    if (!DownloadHistory("Nic nie zapisano.")) {
      return kExitFailed;
    }
    const bool csv = options_.output.size() >= 4 &&
                     QString::fromStdString(options_.output).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const Bytes bytes = csv ? HistoryCsvFileBytes(history_->Download().Entries()) : HistoryTextFileBytes(history_->Download().Lines());
    if (!SaveFile(options_.output, bytes, std::nullopt)) {
      return kExitFailed;
    }
    Say("Zapisano historię (" + std::to_string(history_->Download().Received()) + " zdarzeń) w pliku " +
                            options_.output);
    return kExitDone;
  }

  // The log the erase destroys is kept first, as the window offers to download it; without
  // the whole log kept nothing is erased.
  int Erase() {
    if (!DownloadHistory("Nic nie skasowano w KR-4.")) {
      return kExitFailed;
    }
    const KeptBackup kept = backups_.KeepHistoryLog(HistoryCsvFileBytes(history_->Download().Entries()), LocalClockNow());
    if (!kept.path) {
      NoteProblem(kept.failure + " Nic nie skasowano w KR-4.");
      return kExitFailed;
    }
    Say("Historia (" + std::to_string(history_->Download().Received()) + " zdarzeń) zapisana w pliku " + *kept.path);
    report_.details.insert(QStringLiteral("historyFile"), FromUtf8(*kept.path));
    if (!Backup(BackupOperation::kHistoryErase)) {
      return kExitFailed;
    }
    if (!EraseHistory(line().link())) {
      return kExitFailed;
    }
    Say(kHistoryErasedText);
    return kExitDone;
  }

  int Firmware() {
    // A controller waiting in its bootloader has no configuration to back up.
    if (!options_.bootloader &&
        !Backup(BackupOperation::kFirmwareUpdate)) {
      return kExitFailed;
    }
    loggedOut_ = true;  // the controller restarts into its bootloader
    const std::string again = "Ponów: kr4ctl firmware " + options_.input + " --port " + input_.port + " --bootloader";
    CommandLineFirmwareView view(bar_, [this](const std::string& text) { Say(text); }, [this, again] {
      cutShort_ = std::string("Przerwano aktualizację oprogramowania KR-4.\n") + kWaitingInBootloaderText + "\n" + again;
    });
    FirmwareTransfer transfer(line().link(), view);
    const bool delivered = transfer.Run(image_);
    bar_.Finish();
    if (!delivered) {
      cutShort_ = again;  // the failure's text says the rest
      NoteProblem(view.Failure());
      return kExitFailed;
    }
    cutShort_.clear();
    return kExitDone;
  }

  // What ended the work while the line stood: the session is logged out as usual.
  void NoteProblem(const std::string& text) {
    if (problem_.empty()) {
      problem_ = text;
    }
  }

  // A line of the report; on a terminal's single run it shows at once, so that the
  // differences are on the screen before the question about them.
  void Say(const std::string& line) {
    report_.lines.push_back(line);
    if (input_.printAsItGoes) {
      bar_.Finish();
      std::fputs((line + "\n").c_str(), stdout);
      std::fflush(stdout);
    }
  }

  // Logs out where a session still stands, and closes the port.
  void Finish(int exitCode) {
    report_.exitCode = exitCode;
    const bool sessionStands = !loggedOut_ && options_.command != Command::kRestart && !line().Failure();
    if (sessionStands) {
      line().SetUnansweredIsFailure(false);
      LogOut(line().link());
    }
    ClosePort();
    if (exitCode != kExitDone) {
      report_.failure = WithCutShort(line().Failure().value_or(problem_));
    }
  }

  // The message, and how far the transfer or download it cut short had got.
  std::string WithCutShort(const std::string& message) const {
    // A configuration transfer cut short says how far it got; otherwise the command does.
    std::string cutShort = qtLine_ ? qtLine_->line().CutShortText() : std::string();
    if (cutShort.empty()) {
      cutShort = cutShort_;
    }
    return cutShort.empty() ? message : message + "\n" + cutShort;
  }

  JobReport Failed(const JobFailure& failure) {
    report_.exitCode = failure.exitCode;
    report_.failure = failure.message;
    ClosePort();
    WriteTrace();
    return report_;
  }

  JobReport Failed(const std::string& message, int exitCode) { return Failed(JobFailure{exitCode, message}); }

  // Stopped between two exchanges: logged out as usual, with what the controller now holds.
  JobReport Interrupted() {
    bar_.Finish();
    std::string text = "Przerwano (Ctrl-C lub SIGTERM).";
    if (options_.command == Command::kWrite) {
      QJsonArray rows;
      std::string names;
      for (const std::string& row : written_) {
        rows.append(FromUtf8(row));
        names += (names.empty() ? "" : ", ") + row;
      }
      report_.details.insert(QStringLiteral("written"), rows);
      const std::size_t all = ParameterTable().size();
      if (written_.empty()) {
        text += " Nic nie zapisano w KR-4.";
      } else if (written_.size() == all) {
        text += " Zapisano w KR-4 wszystkie " + std::to_string(all) + " parametrów; odczyt kontrolny nie został dokończony.";
      } else {
        text += " Zapisano w KR-4 " + std::to_string(written_.size()) + " z " + std::to_string(all) +
                " parametrów: " + names + "; pozostałe mają dawne wartości.";
      }
    }
    if (!qtLine_) {
      return Failed(JobFailure{kExitInterrupted, text});
    }
    problem_ = text;
    Finish(kExitInterrupted);
    report_.failure = WithCutShort(text);
    WriteTrace();
    return report_;
  }

  void WriteTrace() {
    if (options_.trace.empty() || !qtLine_ || traceWritten_) {
      return;
    }
    traceWritten_ = true;
    const std::string text = TrafficLogText(traffic_.Log().Records());
    const WriteResult result = WriteWholeFile(FromUtf8(options_.trace), Bytes(text.begin(), text.end()), kOwnerOnly);
    if (result != WriteResult::kWritten) {
      Say(WriteFailureText(result, options_.trace));
    }
  }

  // The operator on the command line.
  bool Confirm(Question question, const std::string& /*detail*/) override {
    // kr4ctl reads before it compares, and never goes on without a backup.
    return question == Question::kReadBeforeComparing;
  }
  bool ApproveDifferences(const std::vector<ValueDifference>& differences) override {
    ShowDifferences(differences);
    return Confirmed("Zapisać konfigurację do KR-4?");
  }
  void Progress(Activity activity, int percent) override {
    bar_.Show(ProgressCaption(activity), percent);
    // After each exchange of a configuration transfer an interrupt stops it; the download
    // asks for its stop itself.
    if (activity != Activity::kDownloadingHistory) {
      StopIfInterrupted();
    }
  }
  void ProgressEnded() override { bar_.Finish(); }
  void ParameterWritten(const Parameter& parameter, const Bytes& /*sent*/) override {
    written_.emplace_back(parameter.label);
  }
  void BackupTaken(const std::string& path) override {
    Say("Kopia zapasowa: " + path);
    report_.details.insert(QStringLiteral("backup"), FromUtf8(path));
  }
  void Tell(const std::string& text) override { Say(text); }
  void Warn(const std::string& text) override { NoteProblem(text); }

  void ClosePort() {
    if (port_) {
      port_->Close();  // every frame written has left the port by now: a write waits until it has
    }
  }

  const JobInput& input_;
  const CommandOptions& options_;
  JobReport report_;
  ProgressBar bar_;
  std::unique_ptr<SerialPort> port_;
  std::unique_ptr<QtControllerLine> qtLine_;
  KeptTraffic traffic_;
  FolderBackups backups_{BackupFolder(), WithPortName("{port}", input_.port)};
  std::optional<ConfigurationTransfer> transfer_;  // once the line is there
  std::optional<HistoryFetch> history_;
  Bytes accessCode_;
  std::string firmwareVersion_;
  ParameterValues toSend_;
  Bytes image_;
  std::vector<std::string> written_;  // the rows the controller acknowledged, in order
  std::string cutShort_;
  std::string problem_;
  bool portNotOpened_ = false;
  bool loggedOut_ = false;
  bool traceWritten_ = false;
};

}  // namespace

JobReport RunControllerJob(const JobInput& input) { return ControllerJob(input).Run(); }

QJsonObject ReportJson(const JobReport& report, Command command) {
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
  if (!report.failure.empty()) {
    object.insert(QStringLiteral("failure"), FromUtf8(report.failure));
  }
  return object;
}

}  // namespace kr4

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

#include "cli/controller_line.h"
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
#include "operations/configuration_source.h"
#include "operations/configuration_transfer.h"
#include "operations/device_commands.h"
#include "operations/history_download.h"
#include "operations/transfer_outcome_texts.h"
#include "protocol/protocol.h"
#include "platform/host/backup_folder.h"
#include "platform/host/backup_store.h"
#include "platform/host/local_clock.h"
#include "platform/host/whole_file_writer.h"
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

// Progress of a configuration transfer on the bar, and kept for the message that says how
// far a transfer cut short had got. After each exchange an interrupt stops the transfer.
class BarView : public TransferView {
 public:
  BarView(ProgressBar& bar, std::string caption, int& percent, std::vector<std::string>& written)
      : bar_(bar), caption_(std::move(caption)), percent_(percent), written_(written) {
    percent_ = 0;
  }
  void ShowProgress(int percent) override {
    percent_ = percent;
    bar_.Show(caption_, percent);
    StopIfInterrupted();
  }
  void ParameterWritten(const Parameter& parameter, const Bytes& /*sent*/) override {
    written_.emplace_back(parameter.label);
  }

 private:
  ProgressBar& bar_;
  std::string caption_;
  int& percent_;
  std::vector<std::string>& written_;
};

// The configuration transfer under way, for the message when it is cut short.
enum class Transfer { kNone, kReading, kWriting };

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

class ControllerJob {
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
        return Failed(line_->Failure().value_or("Port " + input_.port + " niedostępny"),
                      portNotOpened_ ? kExitUsage : kExitFailed);
      }
      StopIfInterrupted();
      const int exitCode = Work();
      Finish(exitCode);
    } catch (const PortError& failure) {
      // The port failed under a request: lost (the line has kept why), or a write that failed
      // or timed out, which the window too takes for a lost port.
      bar_.Finish();
      return Failed(JobFailure{
          kExitFailed, WithCutShort(line_->Failure().value_or(PortLostText(failure.Fault(), input_.port)))});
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

  bool Connect() {
#ifdef _WIN32
    auto port = std::make_unique<WindowsSerialPort>();
#else
    auto port = std::make_unique<QtSerialPort>();
#endif
    line_ = std::make_unique<ControllerLine>(std::move(port), input_.port, !options_.trace.empty());
    transfer_.emplace(line_->link());
    line_->HandleReplies(ReplyType::kParameter, [this](std::uint8_t type, const Bytes& payload) {
      transfer_->TakeReply(type, payload);
    });
    PortFault fault = PortFault::kOther;
    if (!line_->Open(fault)) {
      // A port that is not there, busy or forbidden: nothing was sent.
      portNotOpened_ = true;
      return false;
    }
    if (options_.bootloader) {
      loggedOut_ = true;  // the bootloader answers nothing but blocks: no login, no logout
      return true;
    }
    accessCode_ = Utf8ToCp1250(input_.accessCode).value_or(Bytes{});
    const LoginOutcome login = LogIn(line_->link(), accessCode_);
    if (login.result != LoginResult::kAccepted) {
      line_->NoteFailure(login.result == LoginResult::kRefused ? "Błędne hasło" : "Brak odpowiedzi z KR-4");
      return false;
    }
    firmwareVersion_ = login.firmwareVersion.value_or("");
    report_.details.insert(QStringLiteral("firmware"), FromUtf8(firmwareVersion_));
    return true;
  }

  int Work() {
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
        SetControllerClock(line_->link(), now);
        Say("Zegar KR-4 ustawiony na " + BackupTimeText(now));
        return kExitDone;
      }
      case Command::kRestart:
        RestartController(line_->link());
        Say("KR-4 uruchamia się ponownie");
        return kExitDone;
      case Command::kResetCounters:
        ZeroDailyCounters(line_->link());
        Say("Wyzerowano dzisiejsze liczniki SMS i połączeń");
        return kExitDone;
      case Command::kPassword:
        if (!ChangeAccessCode(line_->link(), input_.newCode)) {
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
    const std::optional<StatusReply> status = ReadStatus(line_->link());
    if (!status) {
      NoteProblem("Brak odpowiedzi z KR-4");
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

  bool ReadConfiguration(const std::string& caption) {
    BarView view(bar_, caption, percent_, written_);
    transferUnderWay_ = Transfer::kReading;
    const bool read = transfer_->ReadAll(view);
    bar_.Finish();
    if (read) {
      transferUnderWay_ = Transfer::kNone;
    }
    return read;
  }

  int Read() {
    if (!ReadConfiguration("Odczyt konfiguracji")) {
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

  bool Backup(BackupOperation operation) {
    const BackupName name{LocalClockNow(), operation, BackupVersion(firmwareVersion_)};
    const BackupResult backup = SaveConfigurationBackup(BackupFolder(), transfer_->Confirmed(), accessCode_, name);
    if (!backup.path) {
      NoteProblem(backup.failure.toStdString() + " Nic nie zmieniono w KR-4.");
      return false;
    }
    Say("Kopia zapasowa: " + backup.path->toStdString());
    report_.details.insert(QStringLiteral("backup"), *backup.path);
    return true;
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

  int Write() {
    if (!ReadConfiguration("Odczyt konfiguracji do porównania")) {
      return kExitFailed;
    }
    const std::vector<ValueDifference> differences = CompareParameterValues(transfer_->Confirmed(), toSend_);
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
    if (options_.dryRun) {
      Say("Próba (--dry-run): nic nie zapisano");
      return kExitDone;
    }
    if (!Confirmed("Zapisać konfigurację do KR-4?")) {
      NoteProblem("Przerwano na życzenie operatora: nic nie zmieniono w KR-4.");
      return kExitDeclined;
    }
    if (!Backup(BackupOperation::kConfigurationWrite)) {
      return kExitFailed;
    }
    StopIfInterrupted();
    BarView writing(bar_, "Zapis konfiguracji", percent_, written_);
    transferUnderWay_ = Transfer::kWriting;
    const ParameterValues sent = transfer_->WriteAll(toSend_, writing);
    bar_.Finish();
    if (!AllKnown(sent)) {
      return kExitFailed;
    }
    transferUnderWay_ = Transfer::kNone;
    if (!ReadConfiguration("Sprawdzam zapis w nadajniku")) {
      return kExitFailed;
    }
    const std::vector<ValueDifference> mismatches = transfer_->ReadBackMismatches(sent);
    if (mismatches.empty()) {
      Say("Zapis sprawdzony: 20 parametrów zgodnych");
      return kExitDone;
    }
    std::string text = "Zapis niepotwierdzony: KR-4 przechowuje inne wartości niż wysłane.";
    QJsonArray disagreeing;
    for (const ValueDifference& mismatch : mismatches) {
      text += "\n" + mismatch.label + ": wysłano „" + mismatch.before + "”, w KR-4 jest „" + mismatch.after + "”";
      disagreeing.append(FromUtf8(mismatch.label));
    }
    report_.details.insert(QStringLiteral("readBackMismatches"), disagreeing);
    NoteProblem(text);
    return kExitReadBackDisagrees;
  }

  // The whole log into download_; false with the reason noted when it did not all come.
  bool DownloadHistory(const std::string& whatIsKept) {
    line_->HandleReplies(ReplyType::kHistoryHeader, [this](std::uint8_t, const Bytes& payload) {
      download_.TakeHeader(payload, LocalClockNow());
    });
    // Only the entries of the download asked for: none after its end or stop.
    line_->HandleReplies(ReplyType::kHistoryEntry, [this](std::uint8_t, const Bytes& payload) {
      if (download_.Running()) {
        download_.TakeEntry(payload);
      }
    });
    line_->HandleReplies(ReplyType::kHistoryEnd, [this](std::uint8_t, const Bytes&) { download_.TakeEnd(); });
    line_->HandleReplies(ReplyType::kHistoryStopped, [this](std::uint8_t, const Bytes&) { download_.TakeStop(); });
    bool stopAsked = false;
    DownloadEnd end = DownloadEnd::kUnanswered;
    try {
      end = RunHistoryDownload(line_->link(), download_, [&](int received, int announced) {
        bar_.Show("Pobieranie historii", announced == 0 ? 100 : received * 100 / announced);
        // An interrupt stops the download as the window's stop does, between two entries.
        if (InterruptRequested() && !stopAsked) {
          stopAsked = true;
          line_->link().SendRequest(request::kHistoryStop, Bytes{payload::kHistoryStop});
        }
      });
    } catch (const PortError&) {
      cutShort_ = CameShortText(whatIsKept);  // the port went mid-download
      throw;
    }
    bar_.Finish();
    if (InterruptRequested()) {
      cutShort_ = PartialHistoryText(download_) + ". " + whatIsKept;
    }
    StopIfInterrupted();
    report_.details.insert(QStringLiteral("entries"), download_.Received());
    report_.details.insert(QStringLiteral("announced"), download_.Announced());
    if (end == DownloadEnd::kUnanswered) {
      line_->NoteFailure("Brak odpowiedzi z KR-4");
      cutShort_ = CameShortText(whatIsKept);
      return false;
    }
    if (end == DownloadEnd::kStopped) {
      NoteProblem("KR-4 przerwał wysyłanie historii. " + PartialHistoryText(download_) + ". " + whatIsKept);
      return false;
    }
    // An end after fewer entries than announced (some lost on the line) leaves a partial log
    // too; kept, it would pass for the whole one.
    if (download_.CutShort()) {
      NoteProblem(CutShortHistoryText(download_) + " " + whatIsKept);
      return false;
    }
    return true;
  }

  // How much of the announced log came, once the header has said how much would, and what was
  // therefore not done.
  std::string CameShortText(const std::string& whatIsKept) const {
    return download_.CutShort() ? CutShortHistoryText(download_) + " " + whatIsKept : whatIsKept;
  }

  int History() {
    if (!DownloadHistory("Nic nie zapisano.")) {
      return kExitFailed;
    }
    const bool csv = options_.output.size() >= 4 &&
                     QString::fromStdString(options_.output).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    const Bytes bytes = csv ? HistoryCsvFileBytes(download_.Entries()) : HistoryTextFileBytes(download_.Lines());
    if (!SaveFile(options_.output, bytes, std::nullopt)) {
      return kExitFailed;
    }
    Say("Zapisano historię (" + std::to_string(download_.Received()) + " zdarzeń) w pliku " +
                            options_.output);
    return kExitDone;
  }

  // The log the erase destroys is kept first, as the window offers to download it; without
  // the whole log kept nothing is erased.
  int Erase() {
    if (!DownloadHistory("Nic nie skasowano w KR-4.")) {
      return kExitFailed;
    }
    const BackupResult kept = SaveHistoryLog(BackupFolder(), HistoryCsvFileBytes(download_.Entries()), LocalClockNow(),
                                             WithPortName("{port}", input_.port));
    if (!kept.path) {
      NoteProblem(kept.failure.toStdString() + " Nic nie skasowano w KR-4.");
      return kExitFailed;
    }
    Say("Historia (" + std::to_string(download_.Received()) + " zdarzeń) zapisana w pliku " + kept.path->toStdString());
    report_.details.insert(QStringLiteral("historyFile"), *kept.path);
    if (!ReadConfiguration("Odczyt konfiguracji do kopii zapasowej") || !Backup(BackupOperation::kHistoryErase)) {
      return kExitFailed;
    }
    if (!EraseHistory(line_->link())) {
      return kExitFailed;
    }
    Say("Historia temperatury skasowana");
    return kExitDone;
  }

  int Firmware() {
    // A controller waiting in its bootloader has no configuration to back up.
    if (!options_.bootloader &&
        (!ReadConfiguration("Odczyt konfiguracji do kopii zapasowej") || !Backup(BackupOperation::kFirmwareUpdate))) {
      return kExitFailed;
    }
    loggedOut_ = true;  // the controller restarts into its bootloader
    const std::string again = "Ponów: kr4ctl firmware " + options_.input + " --port " + input_.port + " --bootloader";
    CommandLineFirmwareView view(bar_, [this](const std::string& text) { Say(text); }, [this, again] {
      cutShort_ = std::string("Przerwano aktualizację oprogramowania KR-4.\n") + kWaitingInBootloaderText + "\n" + again;
    });
    FirmwareTransfer transfer(line_->link(), view);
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
    const bool sessionStands = !loggedOut_ && options_.command != Command::kRestart && !line_->Failure();
    if (sessionStands) {
      line_->SetUnansweredIsFailure(false);
      LogOut(line_->link());
    }
    line_->Close();
    if (exitCode != kExitDone) {
      report_.failure = WithCutShort(line_->Failure().value_or(problem_));
    }
  }

  // The message, and how far the transfer or download it cut short had got.
  std::string WithCutShort(const std::string& message) const {
    std::string cutShort = cutShort_;
    if (transferUnderWay_ == Transfer::kReading) {
      cutShort = ReadCutShortText(percent_);
    } else if (transferUnderWay_ == Transfer::kWriting) {
      cutShort = WriteCutShortText(percent_, transfer_->LastWrite());
    }
    return cutShort.empty() ? message : message + "\n" + cutShort;
  }

  JobReport Failed(const JobFailure& failure) {
    report_.exitCode = failure.exitCode;
    report_.failure = failure.message;
    if (line_) {
      line_->Close();
    }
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
    if (!line_) {
      return Failed(JobFailure{kExitInterrupted, text});
    }
    problem_ = text;
    Finish(kExitInterrupted);
    report_.failure = WithCutShort(text);
    WriteTrace();
    return report_;
  }

  void WriteTrace() {
    if (options_.trace.empty() || !line_ || traceWritten_) {
      return;
    }
    traceWritten_ = true;
    const std::string text = TrafficLogText(line_->Traffic().Records());
    const WriteResult result = WriteWholeFile(FromUtf8(options_.trace), Bytes(text.begin(), text.end()), kOwnerOnly);
    if (result != WriteResult::kWritten) {
      Say(WriteFailureText(result, options_.trace));
    }
  }

  const JobInput& input_;
  const CommandOptions& options_;
  JobReport report_;
  ProgressBar bar_;
  std::unique_ptr<ControllerLine> line_;
  std::optional<ConfigurationTransfer> transfer_;  // once the line is there
  Bytes accessCode_;
  std::string firmwareVersion_;
  ParameterValues toSend_;
  Bytes image_;
  HistoryDownload download_;
  std::vector<std::string> written_;  // the rows the controller acknowledged, in order
  std::string cutShort_;
  std::string problem_;
  Transfer transferUnderWay_ = Transfer::kNone;
  int percent_ = 0;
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

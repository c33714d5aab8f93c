#include "ui/history/history_controller.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "history/history_csv_file.h"
#include "history/history_header.h"
#include "history/history_record.h"
#include "history/history_text_file.h"
#include "link/frames.h"
#include "operations/device_commands.h"
#include "operations/history_download.h"
#include "platform/services/exception_hook.h"
#include "platform/services/ui_services.h"
#include "platform/host/whole_file_writer.h"
#include "platform/widgets/clamped_gauge.h"
#include "protocol/protocol.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_backups.h"
#include "ui/configuration/field_colours.h"
#include "ui/history/history_line_feed.h"
#include "ui/history/history_view.h"
#include "ui/history/print_failure.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/session/session_controller.h"

namespace kr4 {

namespace {

// The controller needs a moment before it starts a transfer: eleven naps of 100 ms, with
// the window kept alive between them.
constexpr int kStartPauses = 11;
constexpr unsigned long kStartPauseMs = 100;
// New lines reach the view in batches this far apart: about eight entries each.
constexpr int kHistoryBatchMs = 200;

const QString kGaugeName = QStringLiteral("Postęp pobierania historii");
const QString kTextFilter = QStringLiteral("Tekst Windows-1250 (*.txt)");
const QString kCsvFilter = QStringLiteral("CSV UTF-8 (*.csv)");
const QString kSpreadsheetCsvFilter = QStringLiteral("CSV Excel (średnik) (*.csv)");

}  // namespace

HistoryController::HistoryController(SessionController& session, FileAccess& files,
                                     ConfigurationBackups& backups)
    : session_(session),
      files_(files),
      backups_(backups),
      c_(session.controls()),
      historyWatch_(new QTimer(this)),
      historyLines_(new HistoryLineFeed(*c_.trm, kHistoryBatchMs)) {
  // The view is the record the files and the printout are made of: it can be read, selected
  // and copied, never edited.
  c_.trm->setReadOnly(true);
  c_.trm->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  historyWatch_->setSingleShot(true);
  historyWatch_->setInterval(static_cast<int>(kHistorySilence.count()));
  connect(historyWatch_, &QTimer::timeout, this,
          [this] { session_.hook().Run(historyWatch_, [this] { HistoryFellSilent(); }); });
  session_.OnNewSession([this] {
    historyComplete_ = false;
    historySaved_ = false;
    ForgetEarlierSessionsHistory();
  });
  for (const WindowState activity : {WindowState::kDownloading, WindowState::kStoppingDownload}) {
    session_.DescribeCutShort(activity, [this] { return TellCutShort(); });
  }
  session_.HandleReplies(ReplyType::kHistoryHeader,
                         [this](std::uint8_t, const Bytes& payload) { ShowHistoryHeader(payload); });
  session_.HandleReplies(ReplyType::kHistoryEntry,
                         [this](std::uint8_t, const Bytes& payload) { ShowHistoryEntry(payload); });
  session_.HandleReplies(ReplyType::kHistoryEnd, [this](std::uint8_t, const Bytes&) { EndHistory(); });
  session_.HandleReplies(ReplyType::kHistoryStopped,
                         [this](std::uint8_t, const Bytes&) { AcknowledgeHistoryStop(); });
}

bool HistoryController::Downloading() const {
  return session_.InActivity(WindowState::kDownloading) || session_.InActivity(WindowState::kStoppingDownload);
}

void HistoryController::EndDownload() {
  historyStop_ = false;
  session_.EndActivity(WindowState::kDownloading);
  session_.EndActivity(WindowState::kStoppingDownload);
}

std::optional<QString> HistoryController::QuestionBeforeClosing() const {
  if (!Downloading()) {
    return std::nullopt;
  }
  return QStringLiteral(
      "Trwa pobieranie historii z KR-4. Pobrane zdarzenia nie zostaną zapisane.\n"
      "Przerwać pobieranie i zamknąć program?");
}

void HistoryController::CutShort() {
  if (Downloading()) {
    // Straight to the port: the program ends, so no exchange follows that could be disturbed.
    session_.WriteStraightToPort(BuildRequestFrame(request::kHistoryStop, Bytes{payload::kHistoryStop}));
  }
}

void HistoryController::StopWatching() {
  historyWatch_->stop();
  historyLines_->Flush();
}

void HistoryController::StartHistoryDownload() {
  Link& link = session_.link();
  if (!link.CanStartWaitedRequest()) {
    return;
  }
  historyWatch_->stop();  // a watch left from an earlier download must not fire into this one
  historyLines_->Clear();
  historyComplete_ = false;
  historySaved_ = false;
  download_.Begin();
  historyStop_ = false;
  session_.BeginActivity(WindowState::kDownloading);
  for (int pause = 0; pause < kStartPauses; ++pause) {
    QThread::msleep(kStartPauseMs);
    QCoreApplication::processEvents();
  }
  c_.TempBar->setPosition(0);
  c_.TempBar->setGaugeName(kGaugeName);
  ShowStatusMessage({});
  link.SendRequest(request::kHistoryStart, Bytes{payload::kHistoryStart});
  if (link.WaitForReply(kHistoryWait, request::kHistoryStart)) {
    QCoreApplication::processEvents();
  }
}

void HistoryController::ShowHistoryHeader(const Bytes& payload) {
  const std::optional<HistoryHeader> header = download_.TakeHeader(payload, session_.LocalTime());
  if (!header) {
    return;  // too short to hold the size: nothing is read past its end
  }
  for (const std::string& line : header->lines) {
    historyLines_->Add(FromUtf8(line), Qt::black);
  }
  historyLines_->Flush();
  c_.TempBar->setMaximum(header->gaugeMaximum);
  WatchHistory();
}

void HistoryController::WatchHistory() {
  if (Downloading()) {
    historyWatch_->start();
  } else {
    historyWatch_->stop();
  }
}

void HistoryController::HistoryFellSilent() {
  if (!Downloading()) {
    return;
  }
  const QString cutShort = TellCutShort();
  session_.services().Beep();
  session_.services().ShowError(&session_.window(), QStringLiteral("Brak odpowiedzi z KR-4\n") + cutShort);
  session_.MarkLoggedOut();
}

QString HistoryController::TellCutShort() {
  historyLines_->Flush();
  const QString cutShort = FromUtf8(CutShortHistoryText(download_));
  ShowStatusMessage(cutShort);
  return cutShort;
}

void HistoryController::ForgetEarlierSessionsHistory() {
  if (download_.state() == HistoryDownload::State::kIdle && c_.trm->document()->isEmpty()) {
    return;
  }
  // The log in the view came from the controller of an earlier session, which may not be
  // this one: it is not offered as this controller's.
  historyWatch_->stop();
  historyLines_->Clear();
  download_.Forget();
  c_.TempBar->setGaugeName(kGaugeName);
  ShowStatusMessage(QStringLiteral("Widok historii wyczyszczony: pochodził z poprzedniego logowania"));
}

bool HistoryController::UsePartialLog(const QString& question) {
  if (!download_.CutShort()) {
    return true;
  }
  return session_.services().Ask(&session_.window(),
                                 QStringLiteral("Historia jest niepełna: odebrano %1 z %2 zdarzeń.\n%3")
                                     .arg(download_.Received())
                                     .arg(download_.Announced())
                                     .arg(question));
}

bool HistoryController::MayChart() { return UsePartialLog(QStringLiteral("Pokazać jej wykres mimo to?")); }

void HistoryController::ShowHistoryEntry(const Bytes& payload) {
  // Entries nobody asked for (a device that streams its log unbidden) are neither shown nor
  // kept, so they cannot fill the view and the memory; the traffic log marks them.
  if (!Downloading()) {
    session_.traffic().MarkLastReplyIgnored();
    return;
  }
  bool counted = false;
  if (const std::optional<HistoryEntry> entry = download_.TakeEntry(payload, &counted)) {
    const HistoryLine line = HistoryViewLine(*entry);
    historyLines_->Add(FromUtf8(line.text), ToQColor(line.colour));
  }
  if (!counted) {
    return;  // too short to be an entry
  }
  c_.trm->setFocus();
  historyLines_->ShowEndSoon();
  c_.TempBar->setPosition(c_.TempBar->position() + kLogBytesPerEntry);
  WatchHistory();
  if (historyStop_) {
    session_.link().SendRequest(request::kHistoryStop, Bytes{payload::kHistoryStop});
  }
}

void HistoryController::EndHistory() {
  // The entries first, with the caret moved as they ask; the end line only follows them.
  historyLines_->Flush();
  const HistoryLine end = HistoryEndLine();
  historyLines_->Add(FromUtf8(end.text), ToQColor(end.colour));
  historyLines_->Flush();
  download_.TakeEnd();
  historyComplete_ = true;
  EndDownload();
  WatchHistory();
  c_.TempBar->setPosition(c_.TempBar->maximum());
}

void HistoryController::AcknowledgeHistoryStop() {
  historyLines_->Flush();
  download_.TakeStop();
  const int reached = c_.TempBar->position();
  EndDownload();
  WatchHistory();
  // The header still counts every event in the controller: the gauge keeps where the
  // download stopped, and the status line and the gauge's name say that the log is partial.
  c_.TempBar->setPosition(reached);
  const QString partial = FromUtf8(PartialHistoryText(download_));
  c_.TempBar->setGaugeName(QStringLiteral("%1, %2").arg(kGaugeName, partial));
  ShowStatusMessage(partial);
}

void HistoryController::ShowStatusMessage(const QString& message) {
  if (auto* window = qobject_cast<QMainWindow*>(&session_.window())) {
    if (message.isEmpty()) {
      window->statusBar()->clearMessage();
    } else {
      window->statusBar()->showMessage(message);
    }
  }
}

void HistoryController::StopHistoryDownload() {
  historyStop_ = true;
  if (session_.InActivity(WindowState::kDownloading)) {
    // The new state first: between the two the window would show the idle session.
    session_.BeginActivity(WindowState::kStoppingDownload);
    session_.EndActivity(WindowState::kDownloading);
  }
  QCoreApplication::processEvents();
}

void HistoryController::SaveHistoryToFile() {
  if (!UsePartialLog(QStringLiteral("Zapisać ją mimo to?"))) {
    return;
  }
  FileDialogSetup& saveDialog = files_.SaveDialog();
  saveDialog.defaultExtension = QStringLiteral("txt");
  saveDialog.folder = FileAccess::DialogFolder(QStringLiteral("C:"));
  saveDialog.fileName = QStringLiteral("Rejestr historii");
  saveDialog.filter = kTextFilter + QStringLiteral(";;") + kCsvFilter + QStringLiteral(";;") + kSpreadsheetCsvFilter;
  QString chosenFilter;
  saveDialog.chosenFilter = &chosenFilter;
  const std::optional<QString> path =
      files_.ChooseSaveFile(&session_.window(), QStringLiteral("historySave"), saveDialog);
  // The configuration save finds the dialog as this leaves it, saved or not.
  saveDialog.fileName = QStringLiteral("KR-4 konfiguracja");
  saveDialog.filter = QStringLiteral("*.kcf");
  saveDialog.chosenFilter = nullptr;
  if (!path) {
    session_.services().ShowError(&session_.window(), QStringLiteral("Nie zapisano"));
  } else if (QFileInfo(*path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
    SaveCsvFile(*path, chosenFilter == kSpreadsheetCsvFilter ? CsvStyle::kPolishSpreadsheet : CsvStyle::kStandard);
  } else {
    SaveHistoryFile(*path);
  }
}

void HistoryController::SaveHistoryFile(const QString& path) {
  historyLines_->Flush();
  std::vector<std::string> lines;
  for (const QString& line : ViewLines(*c_.trm)) {
    lines.push_back(line.toStdString());
  }
  const Bytes bytes = HistoryTextFileBytes(lines);
  if (!files_.ReportWrite(WriteWholeFile(path, bytes), path)) {
    return;
  }
  historySaved_ = historyComplete_;
  session_.services().ShowInformation(&session_.window(), QStringLiteral("Zapisano plik historii"));
}

void HistoryController::SaveCsvFile(const QString& path, CsvStyle style) {
  if (!files_.ReportWrite(WriteWholeFile(path, HistoryCsvFileBytes(download_.Entries(), style)), path)) {
    return;
  }
  // A whole log in either file is kept, so the erase needs not ask for a download first.
  historySaved_ = historyComplete_;
  session_.services().ShowInformation(&session_.window(), QStringLiteral("Zapisano plik historii"));
}

void HistoryController::PrintHistory() {
  if (!UsePartialLog(QStringLiteral("Wydrukować ją mimo to?"))) {
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Wydruk historii LP7"));
  if (!session_.services().SetUpPrinter(&session_.window(), printer)) {
    return;
  }
  historyLines_->Flush();
  PrintViewOn(printer);
}

void HistoryController::PreviewHistoryPrint() {
  if (!UsePartialLog(QStringLiteral("Pokazać jej wydruk mimo to?"))) {
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Wydruk historii LP7"));
  historyLines_->Flush();
  // The preview's own button prints on the printer it set up, through the same drawing.
  session_.services().PreviewPrint(&session_.window(), printer,
                                   [this](QPrinter& pages) { PrintViewOn(pages); });
}

void HistoryController::PrintViewOn(QPrinter& printer) {
  if (!PrintDocument(*c_.trm->document(), printer)) {
    session_.services().ShowError(&session_.window(), PrintNotStartedText());
  }
}

void HistoryController::EraseHistory() {
  Link& link = session_.link();
  if (!link.CanStartWaitedRequest()) {
    return;
  }
  UiServices& services = session_.services();
  if (!historySaved_ &&
      services.Ask(&session_.window(),
                   QStringLiteral("Historia nie została w tej sesji pobrana z KR-4 i zapisana do pliku.\n"
                                  "Pobrać ją teraz? Historia nie zostanie skasowana."))) {
    StartHistoryDownload();
    return;
  }
  if (!services.Ask(&session_.window(),
                    QStringLiteral("Skasować historię w KR-4?\nSkasowanych zdarzeń nie można odzyskać.")) ||
      !backups_.SaveBefore(BackupOperation::kHistoryErase)) {
    return;
  }
  // The questions let the window run, so the session may have ended meanwhile.
  if (!session_.LoggedIn() || !link.CanStartWaitedRequest()) {
    return;
  }
  if (kr4::EraseHistory(link)) {
    session_.services().ShowInformation(&session_.window(), QStringLiteral("Historia temperatury skasowana"));
  }
}

}  // namespace kr4

#include "ui/history/history_download_controller.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <string>

#include "history/history_header.h"
#include "history/history_record.h"
#include "link/frames.h"
#include "operations/device_commands.h"
#include "operations/outcome_texts.h"
#include "platform/services/exception_hook.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/clamped_gauge.h"
#include "protocol/protocol.h"
#include "ui/common/field_colours.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/configuration_backups.h"
#include "ui/history/history_line_feed.h"
#include "ui/history/history_view.h"
#include "ui/session/session_controller.h"
#include "ui/session/session_line.h"

namespace kr4 {

namespace {

// The controller needs a moment before it starts a transfer: eleven naps of 100 ms, with
// the window kept alive between them.
constexpr int kStartPauses = 11;
constexpr unsigned long kStartPauseMs = 100;
// New lines reach the view in batches this far apart: about eight entries each.
constexpr int kHistoryBatchMs = 200;

const QString kGaugeName = QStringLiteral("Postęp pobierania historii");

}  // namespace

HistoryDownloadController::HistoryDownloadController(Environment environment)
    : window_(environment.window),
      statusLine_(environment.statusLine),
      view_(environment.view),
      gauge_(environment.gauge),
      session_(environment.session),
      line_(environment.line),
      services_(environment.services),
      backups_(environment.backups),
      localTime_(std::move(environment.localTime)),
      historyWatch_(new QTimer(this)),
      historyLines_(new HistoryLineFeed(view_, kHistoryBatchMs)) {
  // The view is the record the files and the printout are made of: it can be read, selected
  // and copied, never edited.
  view_.setReadOnly(true);
  view_.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  historyWatch_->setSingleShot(true);
  historyWatch_->setInterval(static_cast<int>(kHistorySilence.count()));
  connect(historyWatch_, &QTimer::timeout, this,
          [this, &hook = environment.hook] { hook.Run(historyWatch_, [this] { HistoryFellSilent(); }); });
  connect(&session_, &SessionController::NewSession, this, [this] {
    historyComplete_ = false;
    historySaved_ = false;
    ForgetEarlierSessionsHistory();
  });
  // The gauge starts again with every idle session and with its end.
  connect(&session_, &SessionController::StateChanged, this, [this](WindowState state) {
    if (state == WindowState::kLoggedIn) {
      gauge_.setPosition(0);
    }
  });
  connect(&session_, &SessionController::SessionEnded, this, [this] { gauge_.setPosition(0); });
  for (const WindowState activity : {WindowState::kDownloading, WindowState::kStoppingDownload}) {
    session_.DescribeCutShort(activity, [this] { return TellCutShort(); });
  }
  line_.HandleReplies(ReplyType::kHistoryHeader,
                      [this](std::uint8_t, const Bytes& payload) { ShowHistoryHeader(payload); });
  line_.HandleReplies(ReplyType::kHistoryEntry,
                      [this](std::uint8_t, const Bytes& payload) { ShowHistoryEntry(payload); });
  line_.HandleReplies(ReplyType::kHistoryEnd, [this](std::uint8_t, const Bytes&) { EndHistory(); });
  line_.HandleReplies(ReplyType::kHistoryStopped, [this](std::uint8_t, const Bytes&) { AcknowledgeHistoryStop(); });
}

bool HistoryDownloadController::Downloading() const {
  return session_.InActivity(WindowState::kDownloading) || session_.InActivity(WindowState::kStoppingDownload);
}

void HistoryDownloadController::EndDownload() {
  historyStop_ = false;
  session_.EndActivity(WindowState::kDownloading);
  session_.EndActivity(WindowState::kStoppingDownload);
}

std::optional<QString> HistoryDownloadController::QuestionBeforeClosing() const {
  if (!Downloading()) {
    return std::nullopt;
  }
  return QStringLiteral(
      "Trwa pobieranie historii z KR-4. Pobrane zdarzenia nie zostaną zapisane.\n"
      "Przerwać pobieranie i zamknąć program?");
}

void HistoryDownloadController::CutShort() {
  if (Downloading()) {
    // Straight to the port: the program ends, so no exchange follows that could be disturbed.
    line_.WriteStraightToPort(BuildRequestFrame(request::kHistoryStop, Bytes{payload::kHistoryStop}));
  }
}

void HistoryDownloadController::StopWatching() {
  historyWatch_->stop();
  historyLines_->Flush();
}

void HistoryDownloadController::ShowAllLines() { historyLines_->Flush(); }

void HistoryDownloadController::StartHistoryDownload() {
  Link& link = line_.link();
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
  gauge_.setPosition(0);
  gauge_.setGaugeName(kGaugeName);
  ShowStatusMessage({});
  link.SendRequest(request::kHistoryStart, Bytes{payload::kHistoryStart});
  if (link.WaitForReply(kHistoryWait, request::kHistoryStart)) {
    QCoreApplication::processEvents();
  }
}

void HistoryDownloadController::ShowHistoryHeader(const Bytes& payload) {
  const std::optional<HistoryHeader> header = download_.TakeHeader(payload, localTime_());
  if (!header) {
    return;  // too short to hold the size: nothing is read past its end
  }
  for (const std::string& line : header->lines) {
    historyLines_->Add(FromUtf8(line), Qt::black);
  }
  historyLines_->Flush();
  gauge_.setMaximum(header->gaugeMaximum);
  WatchHistory();
}

void HistoryDownloadController::WatchHistory() {
  if (Downloading()) {
    historyWatch_->start();
  } else {
    historyWatch_->stop();
  }
}

void HistoryDownloadController::HistoryFellSilent() {
  if (!Downloading()) {
    return;
  }
  const QString cutShort = TellCutShort();
  services_.Beep();
  services_.ShowError(&window_, FromUtf8(kNoReplyText) + QLatin1Char('\n') + cutShort);
  session_.MarkLoggedOut();
}

QString HistoryDownloadController::TellCutShort() {
  historyLines_->Flush();
  const QString cutShort = FromUtf8(CutShortHistoryText(download_));
  ShowStatusMessage(cutShort);
  return cutShort;
}

void HistoryDownloadController::ForgetEarlierSessionsHistory() {
  if (download_.state() == HistoryDownload::State::kIdle && view_.document()->isEmpty()) {
    return;
  }
  // The log in the view came from the controller of an earlier session, which may not be
  // this one: it is not offered as this controller's.
  historyWatch_->stop();
  historyLines_->Clear();
  download_.Forget();
  gauge_.setGaugeName(kGaugeName);
  ShowStatusMessage(QStringLiteral("Widok historii wyczyszczony: pochodził z poprzedniego logowania"));
}

void HistoryDownloadController::ShowHistoryEntry(const Bytes& payload) {
  // Entries nobody asked for (a device that streams its log unbidden) are neither shown nor
  // kept, so they cannot fill the view and the memory; the traffic log marks them.
  if (!Downloading()) {
    line_.line().MarkReplyIgnored();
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
  view_.setFocus();
  historyLines_->ShowEndSoon();
  gauge_.setPosition(gauge_.position() + kLogBytesPerEntry);
  WatchHistory();
  if (historyStop_) {
    line_.link().SendRequest(request::kHistoryStop, Bytes{payload::kHistoryStop});
  }
}

void HistoryDownloadController::EndHistory() {
  // The entries first, with the caret moved as they ask; the end line only follows them.
  historyLines_->Flush();
  const HistoryLine end = HistoryEndLine();
  historyLines_->Add(FromUtf8(end.text), ToQColor(end.colour));
  historyLines_->Flush();
  download_.TakeEnd();
  historyComplete_ = true;
  EndDownload();
  WatchHistory();
  gauge_.setPosition(gauge_.maximum());
}

void HistoryDownloadController::AcknowledgeHistoryStop() {
  historyLines_->Flush();
  download_.TakeStop();
  const int reached = gauge_.position();
  EndDownload();
  WatchHistory();
  // The header still counts every event in the controller: the gauge keeps where the
  // download stopped, and the status line and the gauge's name say that the log is partial.
  gauge_.setPosition(reached);
  const QString partial = FromUtf8(PartialHistoryText(download_));
  gauge_.setGaugeName(QStringLiteral("%1, %2").arg(kGaugeName, partial));
  ShowStatusMessage(partial);
}

void HistoryDownloadController::ShowStatusMessage(const QString& message) {
  if (message.isEmpty()) {
    statusLine_.clearMessage();
  } else {
    statusLine_.showMessage(message);
  }
}

void HistoryDownloadController::StopHistoryDownload() {
  historyStop_ = true;
  if (session_.InActivity(WindowState::kDownloading)) {
    // The new state first: between the two the window would show the idle session.
    session_.BeginActivity(WindowState::kStoppingDownload);
    session_.EndActivity(WindowState::kDownloading);
  }
  QCoreApplication::processEvents();
}

void HistoryDownloadController::EraseHistory() {
  Link& link = line_.link();
  if (!link.CanStartWaitedRequest()) {
    return;
  }
  if (!historySaved_ &&
      services_.Ask(&window_,
                    QStringLiteral("Historia nie została w tej sesji pobrana z KR-4 i zapisana do pliku.\n"
                                   "Pobrać ją teraz? Historia nie zostanie skasowana."))) {
    StartHistoryDownload();
    return;
  }
  if (!services_.Ask(&window_,
                     QStringLiteral("Skasować historię w KR-4?\nSkasowanych zdarzeń nie można odzyskać.")) ||
      !backups_.SaveBefore(BackupOperation::kHistoryErase)) {
    return;
  }
  // The questions let the window run, so the session may have ended meanwhile.
  if (!session_.LoggedIn() || !link.CanStartWaitedRequest()) {
    return;
  }
  if (kr4::EraseHistory(link)) {
    services_.ShowInformation(&window_, FromUtf8(kHistoryErasedText));
  }
}

}  // namespace kr4

#include "ui/history/history_download_controller.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <string>

#include "link/frames.h"
#include "operations/outcome_texts.h"
#include "platform/services/exception_hook.h"
#include "platform/services/ui_services.h"
#include "platform/widgets/clamped_gauge.h"
#include "protocol/protocol.h"
#include "ui/common/field_colours.h"
#include "ui/common/utf8_text.h"
#include "operations/history_erase.h"
#include "ui/configuration/configuration_operator.h"
#include "ui/history/history_line_feed.h"
#include "ui/history/history_view.h"
#include "ui/session/session_controller.h"
#include "ui/session/session_line.h"

namespace kr4 {

namespace {

// New lines reach the view in batches this far apart: about eight entries each.
constexpr int kHistoryBatchMs = 200;

const QString kGaugeName = QStringLiteral("Postęp pobierania historii");

// The erase's question beside the configuration's own (the backup read, going on without one).
class EraseOperator : public ConfigurationController::WindowOperator {
 public:
  using WindowOperator::WindowOperator;

  bool Confirm(Question question, const std::string& detail) override {
    if (question == Question::kEraseHistory) {
      return services_.Ask(&parent_,
                           QStringLiteral("Skasować historię w KR-4?\nSkasowanych zdarzeń nie można odzyskać."));
    }
    return WindowOperator::Confirm(question, detail);
  }
};

}  // namespace

HistoryDownloadController::HistoryDownloadController(Environment environment)
    : window_(environment.window),
      statusLine_(environment.statusLine),
      view_(environment.view),
      gauge_(environment.gauge),
      session_(environment.session),
      line_(environment.line),
      services_(environment.services),
      configuration_(environment.configuration),
      historyLines_(new HistoryLineFeed(view_, kHistoryBatchMs)),
      fetch_(line_.line(), *this, std::move(environment.localTime)) {
  // The view is the record the files and the printout are made of: it can be read, selected
  // and copied, never edited.
  view_.setReadOnly(true);
  view_.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  fetch_.SetWatcher(this);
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
  // The log comes only within a session: its end (a logout, a lost port, a firmware update)
  // keeps the lines that came and reports no silence.
  connect(&session_, &SessionController::SessionEnded, this, [this] {
    fetch_.EndQuietly();
    gauge_.setPosition(0);
  });
  for (const WindowState activity : {WindowState::kDownloading, WindowState::kStoppingDownload}) {
    session_.DescribeCutShort(activity, [this] { return TellCutShort(); });
  }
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
  fetch_.EndQuietly();
  historyLines_->Flush();
}

void HistoryDownloadController::ShowAllLines() { historyLines_->Flush(); }

void HistoryDownloadController::StartHistoryDownload() {
  if (!line_.link().CanStartWaitedRequest()) {
    return;
  }
  historyLines_->Clear();
  historyComplete_ = false;
  historySaved_ = false;
  historyStop_ = false;
  session_.BeginActivity(WindowState::kDownloading);
  if (fetch_.Start()) {
    QCoreApplication::processEvents();
  }
}

void HistoryDownloadController::StartGoesOut() {
  gauge_.setPosition(0);
  gauge_.setGaugeName(kGaugeName);
  ShowStatusMessage({});
}

void HistoryDownloadController::HeaderCame(const HistoryHeader& header) {
  for (const std::string& line : header.lines) {
    historyLines_->Add(FromUtf8(line), Qt::black);
  }
  historyLines_->Flush();
  gauge_.setMaximum(header.gaugeMaximum);
}

void HistoryDownloadController::EntryCame(const std::optional<HistoryEntry>& entry) {
  if (entry) {
    const HistoryLine line = HistoryViewLine(*entry);
    historyLines_->Add(FromUtf8(line.text), ToQColor(line.colour));
  }
  view_.setFocus();
  historyLines_->ShowEndSoon();
  gauge_.setPosition(gauge_.position() + kLogBytesPerEntry);
}

void HistoryDownloadController::Ended(DownloadEnd end) {
  switch (end) {
    case DownloadEnd::kComplete:
      EndHistory();
      return;
    case DownloadEnd::kStopped:
      AcknowledgeHistoryStop();
      return;
    case DownloadEnd::kUnanswered:
      // The entries fell silent and the warning has been shown; an unanswered start has
      // ended the session already.
      if (Downloading()) {
        session_.MarkLoggedOut();
      }
      return;
  }
}

bool HistoryDownloadController::Confirm(Question /*question*/, const std::string& /*detail*/) { return false; }

bool HistoryDownloadController::ApproveDifferences(const std::vector<ValueDifference>& /*differences*/) {
  return false;
}

void HistoryDownloadController::Tell(const std::string& text) {
  services_.ShowInformation(&window_, FromUtf8(text));
}

void HistoryDownloadController::Warn(const std::string& text) {
  TellCutShort();
  services_.Beep();
  services_.ShowError(&window_, FromUtf8(text));
}

QString HistoryDownloadController::TellCutShort() {
  historyLines_->Flush();
  const QString cutShort = FromUtf8(CutShortHistoryText(fetch_.Download()));
  ShowStatusMessage(cutShort);
  return cutShort;
}

void HistoryDownloadController::ForgetEarlierSessionsHistory() {
  if (fetch_.Download().state() == HistoryDownload::State::kIdle && view_.document()->isEmpty()) {
    return;
  }
  // The log in the view came from the controller of an earlier session, which may not be
  // this one: it is not offered as this controller's.
  historyLines_->Clear();
  fetch_.Forget();
  gauge_.setGaugeName(kGaugeName);
  ShowStatusMessage(QStringLiteral("Widok historii wyczyszczony: pochodził z poprzedniego logowania"));
}

void HistoryDownloadController::EndHistory() {
  // The entries first, with the caret moved as they ask; the end line only follows them.
  historyLines_->Flush();
  const HistoryLine end = HistoryEndLine();
  historyLines_->Add(FromUtf8(end.text), ToQColor(end.colour));
  historyLines_->Flush();
  historyComplete_ = true;
  EndDownload();
  gauge_.setPosition(gauge_.maximum());
}

void HistoryDownloadController::AcknowledgeHistoryStop() {
  historyLines_->Flush();
  const int reached = gauge_.position();
  EndDownload();
  // The header still counts every event in the controller: the gauge keeps where the
  // download stopped, and the status line and the gauge's name say that the log is partial.
  gauge_.setPosition(reached);
  const QString partial = FromUtf8(PartialHistoryText(fetch_.Download()));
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
  fetch_.Stop();
  if (session_.InActivity(WindowState::kDownloading)) {
    // The new state first: between the two the window would show the idle session.
    session_.BeginActivity(WindowState::kStoppingDownload);
    session_.EndActivity(WindowState::kDownloading);
  }
  QCoreApplication::processEvents();
}

void HistoryDownloadController::EraseHistory() {
  if (!line_.link().CanStartWaitedRequest()) {
    return;
  }
  if (!historySaved_ &&
      services_.Ask(&window_,
                    QStringLiteral("Historia nie została w tej sesji pobrana z KR-4 i zapisana do pliku.\n"
                                   "Pobrać ją teraz? Historia nie zostanie skasowana."))) {
    StartHistoryDownload();
    return;
  }
  // The operator has the log in a file or chose to go on without it: the shared erase asks,
  // keeps a backup of the configuration and tells the outcome. A no or no backup leaves the
  // controller as it was, and the window says nothing more.
  EraseOperator person(configuration_);
  ConfigurationWork work = configuration_.Work(person);
  std::string noBackup;
  EraseTheHistory(work, noBackup);
}

}  // namespace kr4

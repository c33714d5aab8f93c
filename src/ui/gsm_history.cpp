#include <QCoreApplication>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "history/history_header.h"
#include "history/history_record.h"
#include "history/history_text_file.h"
#include "platform/clamped_gauge.h"
#include "platform/history_line_feed.h"
#include "platform/history_view.h"
#include "platform/whole_file_writer.h"
#include "platform/widget_events.h"
#include "ui/GSM.h"
#include "ui/field_colours.h"
#include "ui/utf8_text.h"

namespace kr4 {

namespace {

constexpr std::uint8_t kHistoryEndReply = 70;
constexpr std::uint8_t kHistoryEntryReply = 71;
constexpr std::uint16_t kHistoryWaitTicks = 110;
// The controller needs a moment before it starts a transfer: eleven naps of 100 ms, with
// the window kept alive between them.
constexpr int kStartPauses = 11;
constexpr unsigned long kStartPauseMs = 100;
// Each entry is 8 bytes of the log, which is what the gauge counts.
constexpr int kGaugeStepPerEntry = 8;
// The controller sends its entries back to back, 12 bytes each (25 ms at 4800 baud); a
// silence this long means it has stopped answering.
constexpr int kHistorySilenceMs = 3000;
// New lines reach the view in batches this far apart: about eight entries each.
constexpr int kHistoryBatchMs = 200;

}  // namespace

void TMain::ConnectHistoryHandlers() {
  historyWatch_ = new QTimer(this);
  historyWatch_->setSingleShot(true);
  historyWatch_->setInterval(kHistorySilenceMs);
  historyLines_ = new HistoryLineFeed(*c_.trm, kHistoryBatchMs);
  connect(historyWatch_, &QTimer::timeout, this,
          [this] { RunGuarded(historyWatch_, [this] { HistoryFellSilent(); }); });
  Bind(c_.ButtonPobierz, &TMain::ButtonPobierzClick);
  Bind(c_.ButtonSTOP, &TMain::ButtonSTOPClick);
  OnMousePress(c_.ButtonSTOP, Guarded(c_.ButtonSTOP, &TMain::ButtonSTOPMouseDown));
  Bind(c_.ButtonZapisz, &TMain::ButtonZapiszClick);
  Bind(c_.Button1, &TMain::Button1Click);
  Bind(c_.ButtonKasuj, &TMain::ButtonKasujClick);
}

void TMain::HandleHistoryReply(std::uint8_t type, const Bytes& payload) {
  switch (type) {
    case request::kHistoryStart:
      ShowHistoryHeader(payload);
      break;
    case kHistoryEntryReply:
      ShowHistoryEntry(payload);
      break;
    case kHistoryEndReply:
      EndHistory();
      break;
    case request::kHistoryStop:
      AcknowledgeHistoryStop();
      break;
    default:
      break;
  }
}

void TMain::ButtonPobierzClick() {
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  historyWatch_->stop();  // a watch left from an earlier download must not fire into this one
  historyLines_->Clear();
  ShowIdleControls();
  c_.ButtonSTOP->setEnabled(true);
  for (int pause = 0; pause < kStartPauses; ++pause) {
    QThread::msleep(kStartPauseMs);
    QCoreApplication::processEvents();
  }
  c_.TempBar->setPosition(0);
  link_.SendRequest(request::kHistoryStart, AsciiBytes("h"));
  if (link_.WaitForReply(kHistoryWaitTicks, request::kHistoryStart)) {
    QCoreApplication::processEvents();
  }
}

void TMain::ShowHistoryHeader(const Bytes& payload) {
  const std::optional<HistoryHeader> header = DecodeHistoryHeader(payload, env_.localTime());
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

void TMain::WatchHistory() {
  // Only while a download is under way: STOP is enabled from START to the end or the stop.
  if (c_.ButtonSTOP->isEnabled()) {
    historyWatch_->start();
  } else {
    historyWatch_->stop();
  }
}

void TMain::HistoryFellSilent() {
  if (!c_.ButtonSTOP->isEnabled()) {
    return;
  }
  historyLines_->Flush();
  services_.Beep();
  services_.ShowError(this, QStringLiteral("Brak odpowiedzi z KR-4"));
  MarkLoggedOut();
}

void TMain::ShowHistoryEntry(const Bytes& payload) {
  if (!IsHistoryRecordComplete(payload)) {
    return;
  }
  if (const std::optional<HistoryLine> line = DecodeHistoryRecord(payload)) {
    historyLines_->Add(FromUtf8(line->text), ToQColor(line->colour));
  }
  c_.trm->setFocus();
  historyLines_->ShowEndSoon();
  c_.TempBar->setPosition(c_.TempBar->position() + kGaugeStepPerEntry);
  WatchHistory();
  if (historyStop_) {
    link_.SendRequest(request::kHistoryStop, AsciiBytes("x"));
  }
}

void TMain::EndHistory() {
  // The entries first, with the caret moved as they ask; the end line only follows them.
  historyLines_->Flush();
  const HistoryLine end = HistoryEndLine();
  historyLines_->Add(FromUtf8(end.text), ToQColor(end.colour));
  historyLines_->Flush();
  ShowLoggedInControls();
  WatchHistory();
  c_.TempBar->setPosition(c_.TempBar->maximum());
}

void TMain::AcknowledgeHistoryStop() {
  historyLines_->Flush();
  c_.ButtonSTOP->setEnabled(false);
  c_.ButtonPobierz->setEnabled(true);
  ShowLoggedInControls();
  WatchHistory();
}

void TMain::ButtonSTOPClick() {
  historyStop_ = true;
  c_.Icon_get->setEnabled(true);
  c_.Icon_put->setEnabled(true);
  QCoreApplication::processEvents();
}

void TMain::ButtonSTOPMouseDown() { ButtonSTOPClick(); }

void TMain::ButtonZapiszClick() {
  saveDialog_.defaultExtension = QStringLiteral("txt");
  saveDialog_.folder = DialogFolder(QStringLiteral("C:"));
  saveDialog_.fileName = QStringLiteral("Rejestr historii");
  saveDialog_.filter = QStringLiteral("*.txt");
  if (const std::optional<QString> path = services_.ChooseSaveFile(this, saveDialog_)) {
    SaveHistoryFile(*path);
  } else {
    services_.ShowError(this, QStringLiteral("Nie zapisano"));
  }
  // The configuration save finds the dialog as this leaves it, saved or not.
  saveDialog_.fileName = QStringLiteral("KR-4 konfiguracja");
  saveDialog_.filter = QStringLiteral("*.kcf");
}

void TMain::SaveHistoryFile(const QString& path) {
  historyLines_->Flush();
  std::vector<std::string> lines;
  for (const QString& line : ViewLines(*c_.trm)) {
    lines.push_back(line.toStdString());
  }
  const Bytes bytes = HistoryTextFileBytes(lines);
  if (!ReportWrite(WriteWholeFile(path, bytes), path)) {
    return;
  }
  services_.ShowInformation(this, QStringLiteral("Zapisano plik historii"));
}

void TMain::Button1Click() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Wydruk historii LP7"));
  if (!services_.SetUpPrinter(this, printer)) {
    return;
  }
  historyLines_->Flush();
  PrintDocument(*c_.trm->document(), printer);
}

void TMain::ButtonKasujClick() {
  if (!link_.CanStartWaitedRequest()) {
    return;
  }
  link_.SendRequest(request::kHistoryErase, AsciiBytes("x"));
  if (link_.WaitForReply(kHistoryWaitTicks, request::kHistoryErase)) {
    services_.ShowInformation(this, QStringLiteral("Historia temperatury skasowana"));
  }
}

}  // namespace kr4

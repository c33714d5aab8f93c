/*
 * Shows a session's record as a chart, a list of changes and a note on dropped replies, and saves
 * or prints it. RecordStarted leads to ShowRecord, which refills everything, and ReplyRecorded to
 * ShowReply, which adds to the list and trims it. While the window is hidden the list and the note
 * keep up with the replies but the chart waits, and showEvent redraws it. ShowChart also switches
 * the save and print buttons, which stay disabled while there is no reply.
 */
#include "ui/live/live_status_window.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "live/status_csv_file.h"
#include "live/status_words.h"
#include "platform/host/whole_file_writer.h"
#include "platform/services/ui_services.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/history/chart_png_file.h"
#include "ui/history/history_chart_view.h"
#include "ui/history/print_failure.h"
#include "ui/live/live_status_chart.h"
#include "ui/live/live_status_printout.h"
#include "ui/session/live_status_controller.h"

namespace kr4 {

namespace {

const QString kCsvFilter = QStringLiteral("CSV UTF-8 (*.csv)");
const QString kSpreadsheetCsvFilter = QStringLiteral("CSV Excel (średnik) (*.csv)");

}  // namespace

QString ChangeLine(const NamedChange& change) {
  return FromUtf8(TimeOfDayText(change.time)) + QStringLiteral("  ") + FromUtf8(change.change.text);
}

LiveStatusWindow::LiveStatusWindow(QWidget& parent, const LiveStatusController& live,
                                   std::function<std::optional<TemperatureThresholds>()> thresholds,
                                   UiServices& services, FileAccess& files)
    : QDialog(&parent),
      c_(BuildLiveStatusWindowLayout(*this)),
      live_(live),
      thresholds_(std::move(thresholds)),
      services_(services),
      files_(files),
      view_(new HistoryChartView(HistoryChart{})) {
  view_->setObjectName(QStringLiteral("LiveChart"));
  view_->setFocusPolicy(Qt::StrongFocus);
  // Goes above the NoReplies label already in that place; ShowChart shows one of the two at a
  // time. The layout also makes the view a child of the dialog, which then deletes it.
  c_.ChartPlace->insertWidget(0, view_, 1);
  connect(&live_, &LiveStatusController::RecordStarted, this, [this] { ShowRecord(); });
  connect(&live_, &LiveStatusController::ReplyRecorded, this,
          [this](const std::vector<NamedChange>& changes) { ShowReply(changes); });
  connect(c_.ButtonResetZoom, &QPushButton::clicked, this, [this] { view_->ResetZoom(); });
  connect(c_.ButtonSaveCsv, &QPushButton::clicked, this, [this] { SaveCsv(); });
  connect(c_.ButtonSavePng, &QPushButton::clicked, this, [this] { SavePng(); });
  connect(c_.ButtonPrint, &QPushButton::clicked, this, [this] { Print(); });
  connect(c_.ButtonClose, &QPushButton::clicked, this, &QDialog::close);
  // A session may be under way already. This calls thresholds_ at once, so the function must be
  // usable when it is passed in.
  ShowRecord();
}

void LiveStatusWindow::showEvent(QShowEvent* event) {
  // Hidden, the chart is not drawn anew at each reply; shown, it is the record's again.
  ShowChart();
  QDialog::showEvent(event);
}

void LiveStatusWindow::ShowRecord() {
  c_.ChangeList->clear();
  for (const NamedChange& change : live_.Record().Changes()) {
    c_.ChangeList->addItem(ChangeLine(change));
  }
  // A new session's chart opens whole.
  view_->ResetZoom();
  ShowChart();
  ShowDropped();
}

void LiveStatusWindow::ShowReply(const std::vector<NamedChange>& changes) {
  // Counts on the record having taken in these changes already. A list of 100 rows with 2 added
  // becomes 102; if the record now holds 99, the three oldest rows go below.
  for (const NamedChange& change : changes) {
    c_.ChangeList->addItem(ChangeLine(change));
  }
  // The changes of the replies that went go with them.
  while (static_cast<std::size_t>(c_.ChangeList->count()) > live_.Record().Changes().size()) {
    // takeItem hands the row over without freeing it, hence the delete.
    delete c_.ChangeList->takeItem(0);
  }
  // Without new changes the list stays where the operator scrolled it.
  if (!changes.empty()) {
    c_.ChangeList->scrollToBottom();
  }
  if (isVisible()) {
    ShowChart();
  }
  ShowDropped();
}

void LiveStatusWindow::ShowChart() {
  std::optional<HistoryChart> chart = BuildLiveStatusChart(live_.Record().Samples(), thresholds_());
  const bool any = chart.has_value();
  view_->setVisible(any);
  c_.NoReplies->setVisible(!any);
  for (QWidget* control : {c_.ButtonResetZoom, c_.ButtonSaveCsv, c_.ButtonSavePng, c_.ButtonPrint}) {
    control->setEnabled(any);
  }
  if (any) {
    view_->SetChart(std::move(*chart));
  }
}

void LiveStatusWindow::ShowDropped() {
  const StatusRecord& record = live_.Record();
  c_.DroppedNote->setVisible(record.DroppedReplies() > 0);
  c_.DroppedNote->setText(FromUtf8(DroppedRepliesText(record.DroppedReplies(), record.Samples().size())));
}

QString LiveStatusWindow::FileName() const {
  const std::deque<StatusSample>& samples = live_.Record().Samples();
  // The conditional yields a copy, which the const reference keeps alive to the end of the
  // function.
  const ClockTime& start = samples.empty() ? ClockTime{} : samples.front().time;
  char time[32];
  // Dots between hours, minutes and seconds, as Windows allows no colon in a file name.
  std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d.%02d.%02d", start.year, start.month, start.day,
                start.hour, start.minute, start.second);
  // Both arguments go in with one call, so a percent sign in the port's name cannot be taken for a
  // marker.
  return QStringLiteral("Stan KR-4 %1 %2")
      .arg(QFileInfo(live_.RecordPort()).fileName(), QString::fromLatin1(time));
}

void LiveStatusWindow::SaveCsv() {
  QString chosenFilter;
  const FileDialogSetup setup{FileAccess::DialogFolder(QStringLiteral("C:")), FileName(),
                              kCsvFilter + QStringLiteral(";;") + kSpreadsheetCsvFilter,
                              QStringLiteral("csv"), &chosenFilter};
  const std::optional<QString> path = files_.ChooseSaveFile(this, QStringLiteral("liveStatusSave"), setup);
  if (!path) {
    return;
  }
  const CsvStyle style =
      chosenFilter == kSpreadsheetCsvFilter ? CsvStyle::kPolishSpreadsheet : CsvStyle::kStandard;
  // The samples are read after the dialog returns, so the file holds the record as it is at that
  // moment.
  if (files_.ReportWrite(WriteWholeFile(*path, StatusCsvFileBytes(live_.Record().Samples(), style)), *path)) {
    services_.ShowInformation(this, QStringLiteral("Zapisano odczyty stanu"));
  }
}

void LiveStatusWindow::SavePng() {
  SaveChartAsPng(*this, *view_, files_, services_, QStringLiteral("liveChartSave"), FileName());
}

void LiveStatusWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(FileName());
  if (!services_.SetUpPrinter(this, printer)) {
    return;
  }
  QStringList lines;
  for (int row = 0; row < c_.ChangeList->count(); ++row) {
    lines << c_.ChangeList->item(row)->text();
  }
  // text() returns a copy, so the label keeps its shortcut marker while the paper reads "Zmiany w
  // sesji:".
  if (!PrintLiveStatus(printer, *view_, c_.ChangesTitle->text().remove(QLatin1Char('&')), lines)) {
    services_.ShowError(this, PrintNotStartedText());
  }
}

}  // namespace kr4

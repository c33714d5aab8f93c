/*
 * Shows the recorder's log as a table that follows the newest row, and saves it as text or passes
 * the request to the report writer. The recorder itself is the table's model, so the window holds
 * no rows of its own. Following takes two signals: before an insertion atEnd_ notes whether the
 * view stands at its end, and after it FollowNewRows scrolls only if it did.
 */
#include "ui/traffic/traffic_log_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "platform/services/ui_services.h"
#include "platform/host/whole_file_writer.h"
#include "ui/common/file_access.h"
#include "ui/traffic/diagnostic_report_writer.h"
#include "ui/traffic/traffic_recorder.h"

namespace kr4 {

// `report` is captured by reference in a connection and not kept as a member, so it has to outlive
// the window, as the recorder and the services do.
TrafficLogWindow::TrafficLogWindow(QWidget& parent, TrafficRecorder& traffic, DiagnosticReportWriter& report,
                                   UiServices& services, FileAccess& files)
    : QDialog(&parent),
      c_(BuildTrafficLogWindowLayout(*this)),
      traffic_(traffic),
      services_(services),
      files_(files) {
  c_.TrafficTable->setModel(&traffic_);
  SizeTrafficColumns(*c_.TrafficTable);
  // The position has to be read before the row goes in. At 40 of 40 the view is at its end; once
  // the maximum has grown to 41 the same 40 would look like the operator had scrolled away.
  connect(&traffic_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
    const QScrollBar* bar = c_.TrafficTable->verticalScrollBar();
    atEnd_ = bar->value() == bar->maximum();
  });
  connect(&traffic_, &QAbstractItemModel::rowsInserted, this, &TrafficLogWindow::FollowNewRows);
  connect(c_.ButtonSaveLog, &QPushButton::clicked, this, [this] { SaveLog(); });
  connect(c_.ButtonSaveReport, &QPushButton::clicked, this, [this, &report] { report.Save(this); });
  connect(c_.ButtonClose, &QPushButton::clicked, this, &QDialog::close);
}

void TrafficLogWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Opened again, it shows the newest frames, as it does while they come.
  c_.TrafficTable->scrollToBottom();
  // Set by hand because the flag is otherwise refreshed only when a row is about to come.
  atEnd_ = true;
}

void TrafficLogWindow::FollowNewRows() {
  if (atEnd_) {
    c_.TrafficTable->scrollToBottom();
  }
}

void TrafficLogWindow::SaveLog() {
  const FileDialogSetup setup{FileAccess::DialogFolder(QStringLiteral("C:")),
                              QStringLiteral("Dziennik transmisji"), QStringLiteral("Tekst UTF-8 (*.txt)"),
                              QStringLiteral("txt")};
  const std::optional<QString> path = files_.ChooseSaveFile(this, QStringLiteral("trafficLogSave"), setup);
  if (!path) {
    return;
  }
  const std::string text = TrafficLogText(traffic_.Log().Records());
  // Owner-only, like the diagnostic report: the log holds the site's traffic.
  if (files_.ReportWrite(
          WriteWholeFile(*path, Bytes(text.begin(), text.end()), QFileDevice::ReadOwner | QFileDevice::WriteOwner),
          *path)) {
    services_.ShowInformation(this, QStringLiteral("Zapisano dziennik transmisji"));
  }
}

}  // namespace kr4

/*
 * Builds the log's chart once, in the constructor, and offers zoom reset, PNG export and printing
 * of the view that shows it. Without a chart, view_ stays null and the window shows the reason
 * instead. Saving and printing both work from the live view, so the current zoom carries over into
 * a printout.
 */
#include "ui/history/history_chart_window.h"

#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/services/ui_services.h"
#include "ui/common/file_access.h"
#include "ui/common/utf8_text.h"
#include "ui/history/chart_png_file.h"
#include "ui/history/history_chart_view.h"
#include "ui/history/print_failure.h"

namespace kr4 {

HistoryChartWindow::HistoryChartWindow(QWidget& parent, const std::vector<HistoryEntry>& entries,
                                       const std::optional<TemperatureThresholds>& thresholds,
                                       UiServices& services, FileAccess& files)
    : QDialog(&parent), c_(BuildHistoryChartWindowLayout(*this)), services_(services), files_(files) {
  HistoryChartOrWhyNone chart = BuildHistoryChart(entries, thresholds);
  if (chart.chart) {
    view_ = new HistoryChartView(std::move(*chart.chart));
    view_->setObjectName(QStringLiteral("ChartView"));
    c_.ChartPlace->insertWidget(0, view_, 1);
  } else {
    c_.NoChart->setText(FromUtf8(chart.whyNone));
    c_.NoChart->show();
    // These buttons' handlers use view_ without a check; disabling them is what keeps a null view
    // from being reached.
    for (QWidget* control : {c_.ButtonResetZoom, c_.ButtonSavePng, c_.ButtonPrint}) {
      control->setEnabled(false);
    }
    c_.ZoomHint->hide();
  }
  connect(c_.ButtonResetZoom, &QPushButton::clicked, this, [this] { view_->ResetZoom(); });
  connect(c_.ButtonSavePng, &QPushButton::clicked, this, [this] { SavePng(); });
  connect(c_.ButtonPrint, &QPushButton::clicked, this, [this] { Print(); });
  connect(c_.ButtonClose, &QPushButton::clicked, this, &QDialog::close);
}

void HistoryChartWindow::SavePng() {
  SaveChartAsPng(*this, *view_, files_, services_, QStringLiteral("chartSave"), QStringLiteral("Wykres temperatury"));
}

void HistoryChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Wykres temperatury"));
  printer.setPageOrientation(QPageLayout::Landscape);
  // A false result ends the print quietly, with no error shown; only a failed painting reports
  // one.
  if (!services_.SetUpPrinter(this, printer)) {
    return;
  }
  if (!PaintOnPrinter(printer)) {
    services_.ShowError(this, PrintNotStartedText());
  }
}

bool HistoryChartWindow::PaintOnPrinter(QPrinter& printer) const {
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  // The chart as it is shown, zoom included, over the whole printable area, its shape kept:
  // drawn in the view's units, scaled up to the page.
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  const QSizeF shown = view_->size();
  // The smaller ratio keeps the shape and fits both sides: a view of 900 x 500 on an area of 6300
  // x 4000 scales by 7, not 8, and leaves 500 units of height free.
  const double scale = std::min(area.width() / shown.width(), area.height() / shown.height());
  painter.scale(scale, scale);
  view_->PaintChart(painter, QRectF(QPointF(0, 0), shown));
  return painter.end();
}

}  // namespace kr4

#include "ui/history/history_chart_window.h"

#include <QBuffer>
#include <QChart>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/services/ui_services.h"
#include "platform/system/whole_file_writer.h"
#include "ui/common/file_access.h"
#include "ui/history/zoomable_chart_view.h"

namespace kr4 {

HistoryChartWindow::HistoryChartWindow(QWidget& parent, const std::vector<HistoryEntry>& entries,
                                       const TemperatureThresholds& thresholds, UiServices& services,
                                       FileAccess& files)
    : QDialog(&parent), c_(BuildHistoryChartWindowLayout(*this)), services_(services), files_(files) {
  HistoryChart chart = BuildHistoryChart(entries, thresholds);
  if (chart.chart) {
    view_ = new ZoomableChartView(chart.chart.release());
    view_->setObjectName(QStringLiteral("ChartView"));
    c_.ChartPlace->insertWidget(0, view_, 1);
  } else {
    c_.NoChart->setText(chart.whyNone);
    c_.NoChart->show();
    for (QWidget* control : {c_.ButtonResetZoom, c_.ButtonSavePng, c_.ButtonPrint}) {
      control->setEnabled(false);
    }
    c_.ZoomHint->hide();
  }
  connect(c_.ButtonResetZoom, &QPushButton::clicked, this, [this] { view_->chart()->zoomReset(); });
  connect(c_.ButtonSavePng, &QPushButton::clicked, this, [this] { SavePng(); });
  connect(c_.ButtonPrint, &QPushButton::clicked, this, [this] { Print(); });
  connect(c_.ButtonClose, &QPushButton::clicked, this, &QDialog::close);
}

void HistoryChartWindow::SavePng() {
  const FileDialogSetup setup{FileAccess::DialogFolder(QStringLiteral("C:")),
                              QStringLiteral("Wykres temperatury"), QStringLiteral("Obraz PNG (*.png)"),
                              QStringLiteral("png")};
  const std::optional<QString> path = files_.ChooseSaveFile(this, QStringLiteral("chartSave"), setup);
  if (!path) {
    return;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  view_->grab().save(&buffer, "PNG");
  if (files_.ReportWrite(WriteWholeFile(*path, Bytes(png.begin(), png.end())), *path)) {
    services_.ShowInformation(this, QStringLiteral("Zapisano wykres"));
  }
}

void HistoryChartWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Wykres temperatury"));
  printer.setPageOrientation(QPageLayout::Landscape);
  if (!services_.SetUpPrinter(this, printer)) {
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer)) {
    return;
  }
  // The chart as it is shown, zoom included, over the whole printable area, its shape kept.
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  const QSizeF size = QSizeF(view_->size()).scaled(area.size(), Qt::KeepAspectRatio);
  view_->render(&painter, QRectF(QPointF(0, 0), size));
  painter.end();
}

}  // namespace kr4

#include "ui/live/live_status_printout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "ui/history/history_chart_view.h"

namespace kr4 {

namespace {

// The chart takes no more than this share of the first page's height.
constexpr double kChartShare = 0.6;

}  // namespace

bool PrintLiveStatus(QPrinter& printer, const HistoryChartView& chart, const QString& title,
                     const QStringList& lines) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  const QRectF area = printer.pageRect(QPrinter::DevicePixel);
  // Drawn in the view's units and scaled up, so the page keeps the shape seen on screen.
  const QSizeF shown = chart.size();
  const double scale = std::min(area.width() / shown.width(), kChartShare * area.height() / shown.height());
  painter.save();
  painter.scale(scale, scale);
  chart.PaintChart(painter, QRectF(QPointF(0, 0), shown));
  painter.restore();

  // The text at the chart's size of font, so both read alike.
  QFont font = chart.font();
  font.setPixelSize(std::max(1, qRound(chart.fontInfo().pixelSize() * scale)));
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double line = QFontMetricsF(font, &printer).height();
  double top = shown.height() * scale + line;
  QStringList rows{title};
  rows << lines;
  for (const QString& row : rows) {
    if (top + line > area.height()) {
      printer.newPage();
      top = 0;
    }
    painter.drawText(QRectF(0, top, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, row);
    top += line;
  }
  return painter.end();
}

}  // namespace kr4

/*
 * Creates the chart window's controls and arranges them in a column: the chart's place, the zoom
 * hint and a row of buttons. The window connects the buttons and puts its view into ChartPlace
 * afterwards.
 */
#include "ui/history/history_chart_window_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/desktop_placement.h"
#include "platform/widgets/keep_on_desktop.h"
#include "ui/common/layout_helpers.h"

namespace kr4 {

QString ChartZoomHintText() {
  return QStringLiteral(
      "Kółko myszy powiększa wokół wskaźnika, przeciągnięcie zaznacza obszar do powiększenia, prawy przycisk "
      "oddala.");
}

HistoryChartWindowControls BuildHistoryChartWindowLayout(QDialog& dialog) {
  HistoryChartWindowControls c{};
  dialog.setWindowTitle(QStringLiteral("Wykres temperatury"));
  dialog.setObjectName(QStringLiteral("HistoryChartWindow"));

  // The widgets are created without a parent; the dialog takes ownership when the layouts holding
  // them are attached to its column below.
  c.NoChart = new QLabel;
  c.NoChart->setObjectName(QStringLiteral("NoChart"));
  c.NoChart->setAlignment(Qt::AlignCenter);
  c.NoChart->setWordWrap(true);
  // An explicitly hidden child stays hidden when the dialog is shown, so the label appears only
  // once the window calls show() on it.
  c.NoChart->hide();
  c.ZoomHint = new QLabel(ChartZoomHintText());
  c.ZoomHint->setObjectName(QStringLiteral("ZoomHint"));
  c.ZoomHint->setWordWrap(true);
  c.ButtonResetZoom = layout::NewButton("ButtonResetZoom", QStringLiteral("Resetuj powiększenie"));
  c.ButtonSavePng = layout::NewButton("ButtonSavePng", QStringLiteral("Zapisz jako PNG"));
  c.ButtonPrint = layout::NewButton("ButtonPrint", QStringLiteral("Drukuj"));
  c.ButtonClose = layout::NewButton("ButtonClose", QStringLiteral("Zamknij"));

  c.ChartPlace = new QVBoxLayout;
  c.ChartPlace->addWidget(c.NoChart, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(c.ButtonResetZoom);
  buttons->addWidget(c.ButtonSavePng);
  buttons->addWidget(c.ButtonPrint);
  buttons->addStretch(1);
  buttons->addWidget(c.ButtonClose);
  auto* column = new QVBoxLayout(&dialog);
  // The chart's place alone has a stretch factor, so extra height goes to it while the hint and
  // buttons keep theirs.
  column->addLayout(c.ChartPlace, 1);
  column->addWidget(c.ZoomHint);
  column->addLayout(buttons);
  // Room for a day of readings to be told apart, where the desktop has it; on a smaller one
  // the chart gives way and the buttons stay on the desktop.
  dialog.resize(QSize(900, 560).boundedTo(RoomOnDesktop(dialog)));
  KeepOnDesktop(&dialog);
  return c;
}

}  // namespace kr4

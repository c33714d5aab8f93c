#pragma once

class QDialog;
class QString;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kr4 {

// The controls of the temperature chart window, each named (objectName) as the member.
struct HistoryChartWindowControls {
  QVBoxLayout* ChartPlace;  // holds the chart view, or NoChart when there is nothing to draw
  QLabel* NoChart;          // why there is no chart
  QLabel* ZoomHint;
  QPushButton* ButtonResetZoom;  // "Resetuj powiększenie"
  QPushButton* ButtonSavePng;    // "Zapisz jako PNG"
  QPushButton* ButtonPrint;      // "Drukuj"
  QPushButton* ButtonClose;      // "Zamknij"
};

HistoryChartWindowControls BuildHistoryChartWindowLayout(QDialog& dialog);

// How the mouse zooms a chart, under every chart the history's painter draws.
QString ChartZoomHintText();

}  // namespace kr4

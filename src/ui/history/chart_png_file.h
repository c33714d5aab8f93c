#pragma once

#include <QString>

class QWidget;

namespace kr4 {

class FileAccess;
class HistoryChartView;
class UiServices;

// "Zapisz jako PNG" of a chart window: the chart as it is shown, zoom included, into the file
// the operator chooses (the dialog remembered under `dialogKey`, `fileName` offered), with the
// window's boxes for the outcome.
void SaveChartAsPng(QWidget& window, HistoryChartView& view, FileAccess& files, UiServices& services,
                    const QString& dialogKey, const QString& fileName);

}  // namespace kr4

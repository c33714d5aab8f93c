#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

namespace kr4 {

class HistoryChartView;

// The chart as it is shown, zoom included, across the top of the first page, and below it
// `title` and the list's lines, on as many pages as they take. False when the printer takes
// no job.
bool PrintLiveStatus(QPrinter& printer, const HistoryChartView& chart, const QString& title,
                     const QStringList& lines);

}  // namespace kr4

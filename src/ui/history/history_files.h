#pragma once

#include <QString>

#include "history/history_csv_file.h"

class QPrinter;
class QTextEdit;
class QWidget;

namespace kr4 {

class FileAccess;
class HistoryDownloadController;
class UiServices;

// The downloaded log kept and printed: the text and CSV files, the printout and its preview.
// A partial log goes out only when the operator says so.
class HistoryFiles {
 public:
  struct Environment {
    QWidget& window;
    QTextEdit& view;  // trm: the file and the printout are made of its lines
    HistoryDownloadController& download;
    UiServices& services;
    FileAccess& files;
  };

  explicit HistoryFiles(Environment environment);

  // Before the chart: a partial log is charted only when the operator says so.
  bool MayChart();

  void SaveHistoryToFile();
  void PrintHistory();
  void PreviewHistoryPrint();

 private:
  void SaveHistoryFile(const QString& path);
  void SaveCsvFile(const QString& path, CsvStyle style);
  // The view's lines on the printer; an error box when the printer takes no job.
  void PrintViewOn(QPrinter& printer);
  // True when the log is whole, or partial and the operator answers `question` with yes.
  bool UsePartialLog(const QString& question);

  QWidget& window_;
  QTextEdit& view_;
  HistoryDownloadController& download_;
  UiServices& services_;
  FileAccess& files_;
};

}  // namespace kr4

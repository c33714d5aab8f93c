/*
 * Gets the downloaded history log out of the window, as a text file, a CSV file, a printout or a
 * preview. Each of these actions first passes UsePartialLog, so an incomplete log stops there
 * unless the operator accepts it. The text file and the paper are made from the lines in the view,
 * so ShowAllLines has to run first; the CSV is made from the download's entries and skips that
 * step. A successful file write ends in LogSaved, which printing does not call.
 */
#include "ui/history/history_files.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>
#include <string>
#include <vector>

#include "history/history_text_file.h"
#include "platform/host/whole_file_writer.h"
#include "platform/services/ui_services.h"
#include "ui/common/file_access.h"
#include "ui/history/history_download_controller.h"
#include "ui/history/history_view.h"
#include "ui/history/print_failure.h"

namespace kr4 {

namespace {

const QString kTextFilter = QStringLiteral("Tekst Windows-1250 (*.txt)");
const QString kCsvFilter = QStringLiteral("CSV UTF-8 (*.csv)");
const QString kSpreadsheetCsvFilter = QStringLiteral("CSV Excel (średnik) (*.csv)");

}  // namespace

// Keeps references, not copies: the five objects must outlive this one, while the Environment
// itself may be a temporary.
HistoryFiles::HistoryFiles(Environment environment)
    : window_(environment.window),
      view_(environment.view),
      download_(environment.download),
      services_(environment.services),
      files_(environment.files) {}

bool HistoryFiles::UsePartialLog(const QString& question) {
  const HistoryDownload& download = download_.Download();
  if (!download.CutShort()) {
    return true;
  }
  return services_.Ask(&window_, QStringLiteral("Historia jest niepełna: odebrano %1 z %2 zdarzeń.\n%3")
                                     .arg(download.Received())
                                     .arg(download.Announced())
                                     .arg(question));
}

bool HistoryFiles::MayChart() { return UsePartialLog(QStringLiteral("Pokazać jej wykres mimo to?")); }

void HistoryFiles::SaveHistoryToFile() {
  if (!UsePartialLog(QStringLiteral("Zapisać ją mimo to?"))) {
    return;
  }
  FileDialogSetup& saveDialog = files_.SaveDialog();
  saveDialog.defaultExtension = QStringLiteral("txt");
  saveDialog.folder = FileAccess::DialogFolder(QStringLiteral("C:"));
  saveDialog.fileName = QStringLiteral("Rejestr historii");
  saveDialog.filter = kTextFilter + QStringLiteral(";;") + kCsvFilter + QStringLiteral(";;") + kSpreadsheetCsvFilter;
  QString chosenFilter;
  // Points at a local variable, and the setup outlives this call, so the pointer is set back to
  // null below before the function returns.
  saveDialog.chosenFilter = &chosenFilter;
  const std::optional<QString> path = files_.ChooseSaveFile(&window_, QStringLiteral("historySave"), saveDialog);
  // The configuration save finds the dialog as this leaves it, saved or not.
  saveDialog.fileName = QStringLiteral("KR-4 konfiguracja");
  saveDialog.filter = QStringLiteral("*.kcf");
  saveDialog.chosenFilter = nullptr;
  if (!path) {
    services_.ShowError(&window_, QStringLiteral("Nie zapisano"));
  } else if (QFileInfo(*path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
    // The suffix has already picked CSV, in any letter case; the filter settles no more than the
    // style. With the Excel filter "log.csv" is written as kPolishSpreadsheet, with the text
    // filter as kStandard.
    SaveCsvFile(*path, chosenFilter == kSpreadsheetCsvFilter ? CsvStyle::kPolishSpreadsheet : CsvStyle::kStandard);
  } else {
    SaveHistoryFile(*path);
  }
}

void HistoryFiles::SaveHistoryFile(const QString& path) {
  download_.ShowAllLines();
  std::vector<std::string> lines;
  // Reads the view, so corrections typed into it reach the file; an empty view gives no lines.
  for (const QString& line : ViewLines(view_)) {
    lines.push_back(line.toStdString());
  }
  const Bytes bytes = HistoryTextFileBytes(lines);
  if (!files_.ReportWrite(WriteWholeFile(path, bytes), path)) {
    return;
  }
  download_.LogSaved();
  services_.ShowInformation(&window_, QStringLiteral("Zapisano plik historii"));
}

void HistoryFiles::SaveCsvFile(const QString& path, CsvStyle style) {
  // A false from ReportWrite ends the save here, so a log whose write failed is not marked as
  // saved.
  if (!files_.ReportWrite(WriteWholeFile(path, HistoryCsvFileBytes(download_.Entries(), style)), path)) {
    return;
  }
  // A whole log in either file is kept, so the erase needs not ask for a download first.
  download_.LogSaved();
  services_.ShowInformation(&window_, QStringLiteral("Zapisano plik historii"));
}

void HistoryFiles::PrintHistory() {
  if (!UsePartialLog(QStringLiteral("Wydrukować ją mimo to?"))) {
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Wydruk historii LP7"));
  if (!services_.SetUpPrinter(&window_, printer)) {
    return;
  }
  // After the setup, so a refused one leaves the view alone, and before PrintViewOn, which copies
  // the document as it stands.
  download_.ShowAllLines();
  PrintViewOn(printer);
}

void HistoryFiles::PreviewHistoryPrint() {
  if (!UsePartialLog(QStringLiteral("Pokazać jej wydruk mimo to?"))) {
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Wydruk historii LP7"));
  download_.ShowAllLines();
  // The preview's own button prints on the printer it set up, through the same drawing.
  services_.PreviewPrint(&window_, printer, [this](QPrinter& pages) { PrintViewOn(pages); });
}

void HistoryFiles::PrintViewOn(QPrinter& printer) {
  if (!PrintDocument(*view_.document(), printer)) {
    services_.ShowError(&window_, PrintNotStartedText());
  }
}

}  // namespace kr4

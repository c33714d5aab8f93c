/*
 * Answers dialogs and printing without an operator: a dialog is handed to the next queued script
 * or has its default button clicked, printing goes to a PDF or is refused, and titles and preview
 * page counts are kept for tests to read.
 */
#include "scripted_services.h"

#include <QDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

namespace kr4::testing {

int ScriptedServices::RunDialog(QDialog& dialog) {
  dialogTitles.push_back(dialog.windowTitle());
  // A dialog that neither a script nor a click finishes counts as cancelled.
  dialog.setResult(QDialog::Rejected);
  if (!dialogScripts.empty()) {
    // Taken off the queue before it runs, so a script that opens another dialog hands that one the
    // next script.
    const auto script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    script(dialog);
    return dialog.result();
  }
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->isDefault() && button->isEnabled()) {
      button->click();
      break;
    }
  }
  return dialog.result();
}

namespace {

// What the operator picks, pinned: the machine's default printer, paper and resolution
// would otherwise decide how much fits on a page.
void PinPaper(QPrinter& printer) {
  printer.setResolution(1200);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  // A4 less these margins leaves 180 x 267 mm for printing.
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

}  // namespace

bool ScriptedServices::SetUpPrinter(QWidget*, QPrinter& printer) {
  if (!printToPdf) {
    return false;
  }
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(*printToPdf);
  PinPaper(printer);
  return true;
}

void ScriptedServices::PreviewPrint(QWidget*, QPrinter& printer,
                                    const std::function<void(QPrinter&)>& paint) {
  PinPaper(printer);
  QPrintPreviewWidget preview(&printer);
  QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, &preview,
                   [&paint](QPrinter* pages) { paint(*pages); });
  // Paints through the connection above before returning, so the page count is ready on the next
  // line.
  preview.updatePreview();
  previewPages.push_back(preview.pageCount());
}

}  // namespace kr4::testing

#include "scripted_services.h"

#include <QDialog>
#include <QPrinter>
#include <QPushButton>

namespace kr4::testing {

int ScriptedServices::RunDialog(QDialog& dialog) {
  dialogTitles.push_back(dialog.windowTitle());
  dialog.setResult(QDialog::Rejected);
  if (!dialogScripts.empty()) {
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

bool ScriptedServices::SetUpPrinter(QWidget*, QPrinter& printer) {
  if (!printToPdf) {
    return false;
  }
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(*printToPdf);
  // What the operator picks, pinned: the machine's default printer, paper and resolution
  // would otherwise decide how much fits on a page.
  printer.setResolution(1200);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  return true;
}

}  // namespace kr4::testing

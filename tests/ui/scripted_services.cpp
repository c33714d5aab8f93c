#include "scripted_services.h"

#include <QPrinter>

namespace kr4::testing {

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

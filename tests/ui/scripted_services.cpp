#include "scripted_services.h"

#include <QPrinter>

namespace kr4::testing {

bool ScriptedServices::SetUpPrinter(QWidget*, QPrinter& printer) {
  if (!printToPdf) {
    return false;
  }
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(*printToPdf);
  return true;
}

}  // namespace kr4::testing

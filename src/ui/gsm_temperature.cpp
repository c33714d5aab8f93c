#include <QLineEdit>

#include "config/temperature_codes.h"
#include "ui/GSM.h"

namespace kr4 {

void TMain::ShowTempMin() { c_.TempMin->setText(QString::fromStdString(FormatTempThreshold(TempMinCode))); }

void TMain::ShowTempMax() { c_.TempMax->setText(QString::fromStdString(FormatTempThreshold(TempMaxCode))); }

void TMain::ShowTempCorrection() {
  c_.TempKorekta->setText(QString::fromStdString(FormatTempCorrection(TempCorrectionCode)));
}

}  // namespace kr4

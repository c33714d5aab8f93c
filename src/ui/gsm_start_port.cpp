/*
 * Selects a port in the list by its exact name and runs ComComboChange, or warns and changes
 * nothing when the name is absent.
 */
#include <QComboBox>

#include "ui/GSM.h"

namespace kr4 {

void TMain::ChooseStartPort(const QString& portName) {
  const int index = c_.ComCombo->findText(portName, Qt::MatchExactly);
  if (index < 0) {
    services_.ShowWarning(
        this, QStringLiteral("Portu %1 nie ma na liście portów.\nWybierz port z listy.").arg(portName));
    return;
  }
  c_.ComCombo->setCurrentIndex(index);
  ComComboChange();
}

}  // namespace kr4

/*
 * Steps the temperature thresholds, the correction and the log interval, and shows the results in
 * their fields. The three codes are the stored values and their fields only display them: a step
 * changes the code, then rewrites the text, which is not parsed back. The log interval works the
 * other way round, with its value living in the field's text, where each step reads it.
 */
#include "ui/configuration/temperature_settings.h"

#include <QLineEdit>

#include "config/conversion_error.h"
#include "config/temperature_codes.h"
#include "platform/widgets/spin_button.h"
#include "ui/configuration/configuration_controls.h"
#include "ui/configuration/parameter_marks.h"

namespace kr4 {

namespace {

// The log interval in minutes as TempZapisz shows it; the field is read-only and holds
// only numbers the program wrote.
int IntervalMinutes(const QLineEdit* field) {
  bool isNumber = false;
  const int minutes = field->text().toInt(&isNumber);
  // Empty text ends here too. The throw comes before ShowInterval runs, so the field and its mark
  // stay as they were.
  if (!isNumber) {
    throw ConversionError("TempZapisz holds no number");
  }
  return minutes;
}

}  // namespace

// Leaves TempZapisz alone, so that field must be given a number before its arrows can step it.
void TemperatureSettings::Start() {
  TempMinCode = kTempMinStartCode;
  TempMaxCode = kTempMaxStartCode;
  TempCorrectionCode = kTempCorrectionStartCode;
  ShowTempMax();
  ShowTempMin();
  ShowTempCorrection();
}

void TemperatureSettings::ShowInterval(std::uint8_t minutes) {
  c_.TempZapisz->setText(QString::number(minutes));
  marks_.MarkEdited(c_.TempZapisz);
}

// The codes are public, and assigning one does not refresh its field: the matching Show method has
// to follow.
void TemperatureSettings::ShowTempMin() {
  c_.TempMin->setText(QString::fromStdString(FormatTempThreshold(TempMinCode)));
}

void TemperatureSettings::ShowTempMax() {
  c_.TempMax->setText(QString::fromStdString(FormatTempThreshold(TempMaxCode)));
}

void TemperatureSettings::ShowTempCorrection() {
  c_.TempKorekta->setText(QString::fromStdString(FormatTempCorrection(TempCorrectionCode)));
}

void TemperatureSettings::StepTempMinDown() {
  TempMinCode = ThresholdStepDown(TempMinCode);
  ShowTempMin();
}

void TemperatureSettings::StepTempMinUp() {
  TempMinCode = ThresholdStepUp(TempMinCode);
  ShowTempMin();
}

void TemperatureSettings::StepTempMaxDown() {
  TempMaxCode = ThresholdStepDown(TempMaxCode);
  ShowTempMax();
}

void TemperatureSettings::StepTempMaxUp() {
  TempMaxCode = ThresholdStepUp(TempMaxCode);
  ShowTempMax();
}

void TemperatureSettings::StepCorrectionDown() {
  // The mark does not depend on the step's result, so a step that returned the same code would
  // still turn the field red.
  marks_.MarkEdited(c_.TempKorekta);
  TempCorrectionCode = CorrectionStepDown(TempCorrectionCode);
  ShowTempCorrection();
}

void TemperatureSettings::StepCorrectionUp() {
  marks_.MarkEdited(c_.TempKorekta);
  TempCorrectionCode = CorrectionStepUp(TempCorrectionCode);
  ShowTempCorrection();
}

void TemperatureSettings::StepLogIntervalDown() {
  ShowInterval(IntervalStepDown(IntervalMinutes(c_.TempZapisz)));
}

void TemperatureSettings::StepLogIntervalUp() {
  ShowInterval(IntervalStepUp(IntervalMinutes(c_.TempZapisz)));
}

}  // namespace kr4

#include "ui/configuration/temperature_settings.h"

#include <QLineEdit>

#include "config/conversion_error.h"
#include "config/temperature_codes.h"
#include "platform/widgets/background_colour.h"
#include "platform/widgets/spin_button.h"
#include "ui/configuration/field_colours.h"
#include "ui/main_window/main_window_layout.h"

namespace kr4 {

namespace {

// The log interval in minutes as TempZapisz shows it; the field is read-only and holds
// only numbers the program wrote.
int IntervalMinutes(const QLineEdit* field) {
  bool isNumber = false;
  const int minutes = field->text().toInt(&isNumber);
  if (!isNumber) {
    throw ConversionError("TempZapisz holds no number");
  }
  return minutes;
}

void ShowInterval(QLineEdit* field, std::uint8_t minutes) {
  field->setText(QString::number(minutes));
  SetBackground(field, field_colour::kRed);
}

}  // namespace

void TemperatureSettings::Start() {
  TempMinCode = kTempMinStartCode;
  TempMaxCode = kTempMaxStartCode;
  TempCorrectionCode = kTempCorrectionStartCode;
  ShowTempMax();
  ShowTempMin();
  ShowTempCorrection();
  for (QLineEdit* field : {c_.TempKorekta, c_.TempMin, c_.TempMax, c_.TempZapisz}) {
    SetBackground(field, field_colour::kPaleYellow);
  }
}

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
  SetBackground(c_.TempKorekta, field_colour::kRed);
  TempCorrectionCode = CorrectionStepDown(TempCorrectionCode);
  ShowTempCorrection();
}

void TemperatureSettings::StepCorrectionUp() {
  SetBackground(c_.TempKorekta, field_colour::kRed);
  TempCorrectionCode = CorrectionStepUp(TempCorrectionCode);
  ShowTempCorrection();
}

void TemperatureSettings::StepLogIntervalDown() {
  ShowInterval(c_.TempZapisz, IntervalStepDown(IntervalMinutes(c_.TempZapisz)));
}

void TemperatureSettings::StepLogIntervalUp() {
  ShowInterval(c_.TempZapisz, IntervalStepUp(IntervalMinutes(c_.TempZapisz)));
}

void TemperatureSettings::MarkTempMinEdited() { SetBackground(c_.TempMin, field_colour::kRed); }

void TemperatureSettings::MarkTempMaxEdited() { SetBackground(c_.TempMax, field_colour::kRed); }

void TemperatureSettings::MarkLogIntervalEdited() { SetBackground(c_.TempZapisz, field_colour::kRed); }

}  // namespace kr4

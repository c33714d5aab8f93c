/*
 * Lets the user step the two temperature thresholds, the correction and the log interval with spin
 * buttons. The thresholds and the correction are held as codes in TMain: a click replaces the
 * code, then rewrites the field from it. The interval has no code here, so its clicks read the
 * number back from TempZapisz. A changed field turns red, the thresholds through textChanged, the
 * correction in its click handlers, the interval in both ways.
 */
#include <QLineEdit>

#include "config/temperature_codes.h"
#include "link/conversion_error.h"
#include "platform/background_colour.h"
#include "platform/spin_button.h"
#include "ui/GSM.h"
#include "ui/field_colours.h"

namespace kr4 {

namespace {

// The log interval in minutes as TempZapisz shows it; the field is read-only and holds
// only numbers the program wrote.
int IntervalMinutes(const QLineEdit* field) {
  // toInt returns 0 for text it cannot read, so only the flag tells a failure from a real 0.
  bool isNumber = false;
  const int minutes = field->text().toInt(&isNumber);
  if (!isNumber) {
    throw ConversionError("TempZapisz holds no number");
  }
  return minutes;
}

// setText emits textChanged only when the text differs; the colouring here marks the field even
// when a step gives the number already shown.
void ShowInterval(QLineEdit* field, std::uint8_t minutes) {
  field->setText(QString::number(minutes));
  SetBackground(field, field_colour::kRed);
}

}  // namespace

// Leaves the colour to TempMinChange, so a step that yields the same text does not mark the field.
void TMain::ShowTempMin() { c_.TempMin->setText(QString::fromStdString(FormatTempThreshold(TempMinCode))); }

void TMain::ShowTempMax() { c_.TempMax->setText(QString::fromStdString(FormatTempThreshold(TempMaxCode))); }

void TMain::ShowTempCorrection() {
  c_.TempKorekta->setText(QString::fromStdString(FormatTempCorrection(TempCorrectionCode)));
}

// Must run once: a second call would connect every signal again, and one click would then step
// twice.
void TMain::ConnectTemperatureHandlers() {
  // Each row names the down handler first and the up handler second, the order in which the loop
  // connects them.
  const std::pair<SpinButton*, std::pair<void (TMain::*)(), void (TMain::*)()>> spins[] = {
      {c_.SpinButton3, {&TMain::SpinButton3DownClick, &TMain::SpinButton3UpClick}},
      {c_.SpinButton2, {&TMain::SpinButton2DownClick, &TMain::SpinButton2UpClick}},
      {c_.SpinButton1, {&TMain::SpinButton1DownClick, &TMain::SpinButton1UpClick}},
      {c_.SpinButton4, {&TMain::SpinButton4DownClick, &TMain::SpinButton4UpClick}},
  };
  for (const auto& [spin, handlers] : spins) {
    connect(spin, &SpinButton::downClicked, this, Guarded(spin, handlers.first));
    connect(spin, &SpinButton::upClicked, this, Guarded(spin, handlers.second));
  }
  // TempKorekta has no change marking of its own: its spin button marks it on every click.
  connect(c_.TempMin, &QLineEdit::textChanged, this, Guarded(c_.TempMin, &TMain::TempMinChange));
  connect(c_.TempMax, &QLineEdit::textChanged, this, Guarded(c_.TempMax, &TMain::TempMaxChange));
  connect(c_.TempZapisz, &QLineEdit::textChanged, this, Guarded(c_.TempZapisz, &TMain::TempZapiszChange));
}

void TMain::SpinButton3DownClick() {
  TempMinCode = ThresholdStepDown(TempMinCode);
  ShowTempMin();
}

void TMain::SpinButton3UpClick() {
  TempMinCode = ThresholdStepUp(TempMinCode);
  ShowTempMin();
}

void TMain::SpinButton2DownClick() {
  TempMaxCode = ThresholdStepDown(TempMaxCode);
  ShowTempMax();
}

void TMain::SpinButton2UpClick() {
  TempMaxCode = ThresholdStepUp(TempMaxCode);
  ShowTempMax();
}

void TMain::SpinButton1DownClick() {
  SetBackground(c_.TempKorekta, field_colour::kRed);
  TempCorrectionCode = CorrectionStepDown(TempCorrectionCode);
  ShowTempCorrection();
}

void TMain::SpinButton1UpClick() {
  SetBackground(c_.TempKorekta, field_colour::kRed);
  TempCorrectionCode = CorrectionStepUp(TempCorrectionCode);
  ShowTempCorrection();
}

// When the field holds no number, IntervalMinutes throws before anything is stepped or shown.
void TMain::SpinButton4DownClick() {
  ShowInterval(c_.TempZapisz, IntervalStepDown(IntervalMinutes(c_.TempZapisz)));
}

void TMain::SpinButton4UpClick() {
  ShowInterval(c_.TempZapisz, IntervalStepUp(IntervalMinutes(c_.TempZapisz)));
}

void TMain::TempMinChange() { SetBackground(c_.TempMin, field_colour::kRed); }

void TMain::TempMaxChange() { SetBackground(c_.TempMax, field_colour::kRed); }

void TMain::TempZapiszChange() { SetBackground(c_.TempZapisz, field_colour::kRed); }

}  // namespace kr4

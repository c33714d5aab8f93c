#pragma once

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kr4 {

class ClampedGauge;

// The main window's controls that the configuration handles by name, each named as the
// window's member; the parameters' own fields are found by their objectName.
struct ConfigurationControls {
  QComboBox* Combo_operator;
  QLineEdit* Edit_operator;
  QLineEdit* Edit_haslo;  // the access code, which a .kcf file holds too
  QLineEdit* TempMin;
  QLineEdit* TempMax;
  QLineEdit* TempKorekta;
  QLineEdit* TempZapisz;
  QAction* Sprawdzaj1;  // "Dane" / "Sprawdzaj zapis"
  // The progress of a transfer: its panel, gauge and caption.
  QWidget* Panel_bar;
  ClampedGauge* Bar;
  QLabel* Label_Bar;
};

}  // namespace kr4

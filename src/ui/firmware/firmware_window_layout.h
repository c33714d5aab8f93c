#pragma once

class QDialog;
class QLabel;
class QPushButton;

namespace kr4 {

class ClampedGauge;

// The controls of the firmware update window, each named (objectName) as the member.
struct FirmwareWindowControls {
  QLabel* Label1;            // "Aktualizacja frimware"
  QPushButton* Button1;      // "Plik": choose an image file
  QPushButton* ButtonStart;  // "START", disabled until an image passes its check
  QLabel* LabelNazwaPliku;   // full path of the chosen file
  QLabel* LabelRozmiar;      // the chosen file's size: "12 345 bajtów"
  QLabel* LabelWersja;       // the controller's firmware now: "KR-4 v 2.0", or "nieznana"
  ClampedGauge* BarBoot;     // 0 to 100, hidden until a transfer runs
};

// The window keeps the size its content needs and grows with a long file path.
FirmwareWindowControls BuildFirmwareWindowLayout(QDialog& dialog);

}  // namespace kr4

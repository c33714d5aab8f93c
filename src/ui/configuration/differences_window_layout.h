#pragma once

class QDialog;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kr4 {

// The controls of the differences window, each named (objectName) as the member.
struct DifferencesWindowControls {
  QLabel* Heading;       // what the list shows, or why there is none
  QTreeWidget* List;     // one parameter a row: name, value before, value after
  QPushButton* Confirm;  // "Zapisz" or "Odczytaj"; hidden when the window only shows
  QPushButton* Cancel;   // "Anuluj" or "Zamknij"
};

DifferencesWindowControls BuildDifferencesWindowLayout(QDialog& dialog);

}  // namespace kr4

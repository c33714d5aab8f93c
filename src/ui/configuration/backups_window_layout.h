#pragma once

class QDialog;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kr4 {

// The controls of the backups window, each named (objectName) as the member.
struct BackupsWindowControls {
  QLabel* Folder;      // where the backups are, or that there are none
  QTreeWidget* List;   // one backup a row, newest first: date, operation, firmware version
  QPushButton* Load;   // "Wczytaj": the chosen backup into the main window
  QPushButton* Close;  // "Zamknij"
};

BackupsWindowControls BuildBackupsWindowLayout(QDialog& dialog);

}  // namespace kr4

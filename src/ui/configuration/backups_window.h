#pragma once

#include <QDialog>

#include "ui/configuration/backups_window_layout.h"

namespace kr4 {

class ConfigurationBackups;

// "Plik → Kopie zapasowe…": the backups of the controller's configuration, newest first;
// "Wczytaj" (or a double click) loads the chosen one into the main window as "Plik → Odczyt"
// loads a file, and closes the window. Created for every showing.
class BackupsWindow : public QDialog {
  Q_OBJECT

 public:
  BackupsWindow(QWidget& parent, ConfigurationBackups& backups);

  const BackupsWindowControls& controls() const { return c_; }

 private:
  void ShowBackups();
  void LoadChosen();

  ConfigurationBackups& backups_;
  BackupsWindowControls c_;
};

}  // namespace kr4

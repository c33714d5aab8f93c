#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "common/clock_time.h"
#include "files/backup_names.h"

class QLineEdit;
class QWidget;

namespace kr4 {

class ConfigurationController;
class ConfigurationFiles;
class ExceptionHook;
class SessionController;
class UiServices;

// The backups of the controller's configuration, taken before the work that can lose it: a
// configuration write, a firmware update, an erase of the log. Each is a .kcf file in the
// backup folder, readable by its owner only; the newest kBackupsKept stay.
class ConfigurationBackups {
 public:
  struct Backup {
    QString path;
    BackupName name;
  };

  struct Environment {
    QWidget& window;
    QLineEdit& accessCode;  // Edit_haslo: a backup holds the code the window logs in with
    ConfigurationController& configuration;
    SessionController& session;
    ConfigurationFiles& files;
    UiServices& services;
    ExceptionHook& hook;
    std::function<ClockTime()> localTime;
  };

  explicit ConfigurationBackups(Environment environment);

  const QString& Folder() const { return folder_; }
  ExceptionHook& hook() { return hook_; }

  // Saves the configuration the controller last confirmed in this session, reading it first
  // when nothing is known yet. When no backup can be taken, asks whether to go on without
  // one ("Nie" is the default). True when the work may go on.
  bool SaveBefore(BackupOperation operation);
  // The backups in the folder, newest first.
  std::vector<Backup> List() const;
  // The backup into the main window, as "Plik → Odczyt" loads a file.
  void Load(const QString& path);

  // "Plik → Kopie zapasowe…".
  void OpenBackupsWindow();

 private:
  bool GoOnWithout(const QString& reason);

  QWidget& window_;
  QLineEdit& accessCode_;
  ConfigurationController& configuration_;
  SessionController& session_;
  ConfigurationFiles& files_;
  UiServices& services_;
  ExceptionHook& hook_;
  std::function<ClockTime()> localTime_;
  QString folder_;
};

}  // namespace kr4

#pragma once

#include <QString>
#include <string>
#include <vector>

#include "files/backup_names.h"

namespace kr4 {

class ConfigurationController;
class ConfigurationFiles;
class ExceptionHook;
class SessionController;

// The backups of the controller's configuration, taken before the work that can lose it: a
// configuration write, a firmware update, an erase of the log. Each is a .kcf file in the
// backup folder, readable by its owner only; the newest kBackupsKept stay.
class ConfigurationBackups {
 public:
  struct Backup {
    QString path;
    BackupName name;
  };

  ConfigurationBackups(ConfigurationController& configuration, SessionController& session,
                       ConfigurationFiles& files);

  const QString& Folder() const { return folder_; }
  ExceptionHook& hook();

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

  ConfigurationController& configuration_;
  SessionController& session_;
  ConfigurationFiles& files_;
  QString folder_;
};

}  // namespace kr4

#pragma once

#include <QString>
#include <string>
#include <vector>

#include "files/backup_names.h"
#include "operations/backup_keeper.h"

class QWidget;

namespace kr4 {

class ConfigurationFiles;
class ExceptionHook;
class SerialPort;
class UiServices;

// The backups of the controller's configuration, taken before the work that can lose it: a
// configuration write, a firmware update, an erase of the log. Each is a .kcf file in the
// backup folder, readable by its owner only; the newest kBackupsKept stay. The window's shared
// cases keep their backups here, the log before an erase named for the port.
class ConfigurationBackups : public BackupKeeper {
 public:
  struct Backup {
    QString path;
    BackupName name;
  };

  struct Environment {
    QWidget& window;
    const SerialPort& port;
    ConfigurationFiles& files;
    UiServices& services;
    ExceptionHook& hook;
  };

  explicit ConfigurationBackups(Environment environment);

  const QString& Folder() const { return folder_; }
  ExceptionHook& hook() { return hook_; }

  KeptBackup KeepConfiguration(const ParameterValues& confirmed, const Bytes& accessCode,
                               const BackupName& name) override;
  KeptBackup KeepHistoryLog(const Bytes& fileBytes, const ClockTime& time) override;
  // The backups in the folder, newest first.
  std::vector<Backup> List() const;
  // The backup into the main window, as "Plik → Odczyt" loads a file.
  void Load(const QString& path);

  // "Plik → Kopie zapasowe…".
  void OpenBackupsWindow();

 private:
  QWidget& window_;
  const SerialPort& port_;
  ConfigurationFiles& files_;
  UiServices& services_;
  ExceptionHook& hook_;
  QString folder_;
};

}  // namespace kr4

/*
 * Keeps, lists and reloads backups in one folder that is looked up at construction. Saving goes
 * through a FolderBackups made for each call, and loading goes through the same ConfigurationFiles
 * as ordinary files. The backups window works on this object, so it must not outlive it.
 */
#include "ui/configuration/configuration_backups.h"

#include <QDir>

#include "platform/host/backup_folder.h"
#include "platform/host/backup_store.h"
#include "platform/serial/serial_port.h"
#include "platform/services/ui_services.h"
#include "ui/configuration/backups_window.h"
#include "ui/configuration/configuration_files.h"

namespace kr4 {

ConfigurationBackups::ConfigurationBackups(Environment environment)
    : window_(environment.window),
      port_(environment.port),
      files_(environment.files),
      services_(environment.services),
      hook_(environment.hook),
      folder_(BackupFolder()) {}

KeptBackup ConfigurationBackups::KeepConfiguration(const ParameterValues& confirmed, const Bytes& accessCode,
                                                   const BackupName& name) {
  // The port name is read at each call, so a changed port takes effect with the next backup.
  return FolderBackups(folder_, port_.PortName().toStdString()).KeepConfiguration(confirmed, accessCode, name);
}

KeptBackup ConfigurationBackups::KeepHistoryLog(const Bytes& fileBytes, const ClockTime& time) {
  // The log is named for the port the line is on now.
  return FolderBackups(folder_, port_.PortName().toStdString()).KeepHistoryLog(fileBytes, time);
}

std::vector<ConfigurationBackups::Backup> ConfigurationBackups::List() const {
  std::vector<Backup> backups;
  // The parse result is dereferenced unchecked, which relies on BackupsNewestFirst passing on only
  // names that ParseBackupFileName accepts.
  for (const std::string& name : BackupsNewestFirst(FileNamesInFolder(folder_))) {
    backups.push_back({QDir(folder_).filePath(QString::fromStdString(name)), *ParseBackupFileName(name)});
  }
  return backups;
}

void ConfigurationBackups::Load(const QString& path) { files_.LoadFile(path); }

void ConfigurationBackups::OpenBackupsWindow() {
  BackupsWindow window(window_, *this);
  services_.RunDialog(window);
}

}  // namespace kr4

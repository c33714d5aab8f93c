#include "ui/configuration/configuration_backups.h"

#include <QDir>
#include <QLineEdit>

#include "config/parameter_values.h"
#include "platform/services/ui_services.h"
#include "platform/host/backup_folder.h"
#include "platform/host/backup_store.h"
#include "text/cp1250.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/backups_window.h"
#include "ui/configuration/configuration_controller.h"
#include "ui/configuration/configuration_files.h"
#include "ui/session/session_controller.h"

namespace kr4 {

ConfigurationBackups::ConfigurationBackups(Environment environment)
    : window_(environment.window),
      accessCode_(environment.accessCode),
      configuration_(environment.configuration),
      session_(environment.session),
      files_(environment.files),
      services_(environment.services),
      hook_(environment.hook),
      localTime_(std::move(environment.localTime)),
      folder_(BackupFolder()) {}

bool ConfigurationBackups::SaveBefore(BackupOperation operation) {
  if (!AllKnown(configuration_.Confirmed())) {
    if (!session_.LoggedIn()) {
      return GoOnWithout(
          QStringLiteral("Nie zalogowano do KR-4, więc nie można odczytać jego konfiguracji "
                         "do kopii zapasowej."));
    }
    // A read that fails has told the operator why and logged out: nothing more is done.
    if (!configuration_.ReadIntoConfirmed(QStringLiteral("Odczyt konfiguracji do kopii zapasowej"),
                                        Activity::kReadingForBackup)) {
      return false;
    }
  }
  const Bytes accessCode =
      Utf8ToCp1250(accessCode_.text().toStdString()).value_or(Bytes{});
  const BackupName name{localTime_(), operation,
                        BackupVersion(session_.FirmwareVersion().toStdString())};
  const BackupResult backup = SaveConfigurationBackup(folder_, configuration_.Confirmed(), accessCode, name);
  return backup.path.has_value() || GoOnWithout(backup.failure);
}

bool ConfigurationBackups::GoOnWithout(const QString& reason) {
  return services_.Ask(&window_,
                                 reason + QStringLiteral("\nKontynuować bez kopii zapasowej?"));
}

std::vector<ConfigurationBackups::Backup> ConfigurationBackups::List() const {
  std::vector<Backup> backups;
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

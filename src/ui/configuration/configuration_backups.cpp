#include "ui/configuration/configuration_backups.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "config/parameter_values.h"
#include "files/configuration_file.h"
#include "files/record_values.h"
#include "platform/services/ui_services.h"
#include "platform/system/backup_folder.h"
#include "platform/system/whole_file_writer.h"
#include "text/cp1250.h"
#include "ui/common/utf8_text.h"
#include "ui/configuration/backups_window.h"
#include "ui/configuration/configuration_controller.h"
#include "ui/configuration/configuration_files.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/session/session_controller.h"

namespace kr4 {

namespace {

std::vector<std::string> FileNamesIn(const QString& folder) {
  std::vector<std::string> names;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    names.push_back(name.toStdString());
  }
  return names;
}

}  // namespace

ConfigurationBackups::ConfigurationBackups(ConfigurationController& configuration, SessionController& session,
                                           ConfigurationFiles& files)
    : configuration_(configuration), session_(session), files_(files), folder_(BackupFolder()) {}

ExceptionHook& ConfigurationBackups::hook() { return session_.hook(); }

bool ConfigurationBackups::SaveBefore(BackupOperation operation) {
  if (!AllKnown(configuration_.Confirmed())) {
    if (!session_.LoggedIn()) {
      return GoOnWithout(
          QStringLiteral("Nie zalogowano do KR-4, więc nie można odczytać jego konfiguracji "
                         "do kopii zapasowej."));
    }
    // A read that fails has told the operator why and logged out: nothing more is done.
    if (!configuration_.ReadIntoConfirmed(QStringLiteral("Odczyt konfiguracji do kopii zapasowej"))) {
      return false;
    }
  }
  const Bytes accessCode =
      Utf8ToCp1250(session_.controls().Edit_haslo->text().toStdString()).value_or(Bytes{});
  const std::optional<ConfigurationRecord> record = RecordOfValues(configuration_.Confirmed(), accessCode);
  if (!record) {
    return GoOnWithout(
        QStringLiteral("KR-4 nie podał całej konfiguracji, więc nie można zrobić kopii zapasowej."));
  }
  const BackupName name{session_.LocalTime(), operation,
                        BackupVersion(session_.FirmwareVersion().toStdString())};
  const std::string fileName = BackupFileName(name);
  const QString path = QDir(folder_).filePath(QString::fromStdString(fileName));
  // The backups hold the access code and the SIM PIN: the file and its folders are their
  // owner's alone.
  const bool written =
      MakeOwnerOnlyFolder(folder_) &&
      WriteWholeFile(path, EncodeConfigurationFile(*record),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner) == WriteResult::kWritten;
  if (!written) {
    return GoOnWithout(QStringLiteral("Nie można zapisać kopii zapasowej konfiguracji w folderze %1.")
                           .arg(QDir::toNativeSeparators(folder_)));
  }
  RemoveOldest(fileName);
  return true;
}

bool ConfigurationBackups::GoOnWithout(const QString& reason) {
  return session_.services().Ask(&session_.window(),
                                 reason + QStringLiteral("\nKontynuować bez kopii zapasowej?"));
}

void ConfigurationBackups::RemoveOldest(const std::string& justTaken) {
  for (const std::string& name : BackupsBeyond(FileNamesIn(folder_), justTaken, kBackupsKept)) {
    QFile::remove(QDir(folder_).filePath(QString::fromStdString(name)));
  }
}

std::vector<ConfigurationBackups::Backup> ConfigurationBackups::List() const {
  std::vector<Backup> backups;
  for (const std::string& name : BackupsNewestFirst(FileNamesIn(folder_))) {
    backups.push_back({QDir(folder_).filePath(QString::fromStdString(name)), *ParseBackupFileName(name)});
  }
  return backups;
}

void ConfigurationBackups::Load(const QString& path) { files_.LoadFile(path); }

void ConfigurationBackups::OpenBackupsWindow() {
  BackupsWindow window(session_.window(), *this);
  session_.services().RunDialog(window);
}

}  // namespace kr4

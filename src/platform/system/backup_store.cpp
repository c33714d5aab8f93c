/*
 * Saves the confirmed configuration as a backup file, then thins out the older ones. The values
 * become a record, the record is encoded, and the file is written; a failure on the way returns a
 * message and no path. Old files are removed only after a successful write, so a failed backup
 * never triggers the clean-up.
 */
#include "platform/system/backup_store.h"

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "files/configuration_file.h"
#include "files/record_values.h"
#include "platform/system/backup_folder.h"
#include "platform/system/whole_file_writer.h"

namespace kr4 {

// A folder that does not exist gives an empty list, just as an empty one does.
std::vector<std::string> FileNamesInFolder(const QString& folder) {
  std::vector<std::string> names;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    names.push_back(name.toStdString());
  }
  return names;
}

BackupResult SaveConfigurationBackup(const QString& folder, const ParameterValues& confirmed,
                                     const Bytes& accessCode, const BackupName& name) {
  const std::optional<ConfigurationRecord> record = RecordOfValues(confirmed, accessCode);
  if (!record) {
    return {std::nullopt, QStringLiteral("KR-4 nie podał całej konfiguracji, więc nie można zrobić kopii zapasowej.")};
  }
  const std::string fileName = BackupFileName(name);
  const QString path = QDir(folder).filePath(QString::fromStdString(fileName));
  // If the folder cannot be made, the write is not tried.
  const bool written = MakeOwnerOnlyFolder(folder) &&
                       WriteWholeFile(path, EncodeConfigurationFile(*record),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner) == WriteResult::kWritten;
  if (!written) {
    return {std::nullopt, QStringLiteral("Nie można zapisać kopii zapasowej konfiguracji w folderze %1.")
                              .arg(QDir::toNativeSeparators(folder))};
  }
  // The folder is listed after the write, so the new file is among the names. A removal that fails
  // is ignored, as the backup itself is already written.
  for (const std::string& old : BackupsBeyond(FileNamesInFolder(folder), fileName, kBackupsKept)) {
    QFile::remove(QDir(folder).filePath(QString::fromStdString(old)));
  }
  return {path, {}};
}

}  // namespace kr4

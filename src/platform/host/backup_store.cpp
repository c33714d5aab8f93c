/*
 * Saves configuration backups and history logs as files that only their owner can read. Both kinds
 * take the same path: the folder is made private, a free name is claimed by creating an empty
 * file, and the content is then written under that name. When the writing fails, the claimed file
 * is removed and the result carries a message instead of a path. Only configuration backups are
 * thinned out afterwards. The class at the end offers both to callers that use standard strings,
 * with its own folder and port name.
 */
#include "platform/host/backup_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <vector>

#include "files/configuration_file.h"
#include "files/record_values.h"
#include "platform/host/backup_folder.h"
#include "platform/host/whole_file_writer.h"

namespace kr4 {

// Bare names without the folder, subfolders left out; a folder that does not exist gives an empty
// list.
std::vector<std::string> FileNamesInFolder(const QString& folder) {
  std::vector<std::string> names;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    names.push_back(name.toStdString());
  }
  return names;
}

namespace {

// Backups taken in one second, such as those of a kr4ctl batch, must not replace each other.
constexpr int kNameTries = 120;

// Date arithmetic carries over: 23:59:59 on 31 December becomes 00:00:00 on 1 January.
ClockTime NextSecond(const ClockTime& time) {
  const QDateTime next =
      QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second)).addSecs(1);
  return {next.date().year(), next.date().month(), next.date().day(),
          next.time().hour(),  next.time().minute(), next.time().second()};
}

// Claims a name no file has yet, creating the file empty and owner-only, so that no other
// backup can take it meanwhile; a name taken moves the file to the next second. The claimed
// name, or nothing when none could be made.
std::optional<std::string> ClaimFreeName(const QString& folder, ClockTime time,
                                         const std::function<std::string(const ClockTime&)>& nameAt) {
  // If the name for 12:00:00 is taken, 12:00:01 is tried next, so a file's name can run up to 119
  // seconds ahead of the time given.
  for (int attempt = 0; attempt < kNameTries; ++attempt, time = NextSecond(time)) {
    const std::string fileName = nameAt(time);
    QFile file(QDir(folder).filePath(QString::fromStdString(fileName)));
    // NewOnly makes the check and the creation one step: opening fails if the file exists, so two
    // processes cannot both claim a name.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      return fileName;
    }
    if (!file.exists()) {
      return std::nullopt;  // not taken, but the folder cannot be written
    }
  }
  return std::nullopt;
}

}  // namespace

BackupResult SaveConfigurationBackup(const QString& folder, const ParameterValues& confirmed,
                                     const Bytes& accessCode, const BackupName& name) {
  // Checked before the folder is touched, so an incomplete configuration leaves nothing on disk.
  const std::optional<ConfigurationRecord> record = RecordOfValues(confirmed, accessCode);
  if (!record) {
    return {std::nullopt, QStringLiteral("KR-4 nie podał całej konfiguracji, więc nie można zrobić kopii zapasowej.")};
  }
  const std::optional<std::string> fileName =
      MakeOwnerOnlyFolder(folder) ? ClaimFreeName(folder, name.time, [&name](const ClockTime& time) {
        // Only the time changes from one try to the next; the rest of the name stays as the caller
        // gave it.
        BackupName at = name;
        at.time = time;
        return BackupFileName(at);
      })
                                  : std::nullopt;
  const QString path = fileName ? QDir(folder).filePath(QString::fromStdString(*fileName)) : QString();
  // Writes to the claimed name, with the owner-only permissions given again for the finished file.
  const bool written = fileName && WriteWholeFile(path, EncodeConfigurationFile(*record),
                                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner) ==
                                       WriteResult::kWritten;
  if (!written) {
    if (fileName) {
      QFile::remove(path);  // the claimed name holds no backup
    }
    return {std::nullopt, QStringLiteral("Nie można zapisać kopii zapasowej konfiguracji w folderze %1.")
                              .arg(QDir::toNativeSeparators(folder))};
  }
  // Old backups go only once the new one is written, so a failed save costs none of them. A file
  // that cannot be removed stays, and the save still counts as done.
  for (const std::string& old : BackupsBeyond(FileNamesInFolder(folder), *fileName, kBackupsKept)) {
    QFile::remove(QDir(folder).filePath(QString::fromStdString(old)));
  }
  return {path, {}};
}

// Takes the log already encoded and removes no older logs, however many the folder holds.
BackupResult SaveHistoryLog(const QString& folder, const Bytes& fileBytes, const ClockTime& time,
                            const std::string& portName) {
  const std::optional<std::string> fileName =
      MakeOwnerOnlyFolder(folder)
          ? ClaimFreeName(folder, time, [&portName](const ClockTime& at) { return HistoryLogFileName(at, portName); })
          : std::nullopt;
  const QString path = fileName ? QDir(folder).filePath(QString::fromStdString(*fileName)) : QString();
  if (!fileName ||
      WriteWholeFile(path, fileBytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner) != WriteResult::kWritten) {
    if (fileName) {
      QFile::remove(path);
    }
    return {std::nullopt,
            QStringLiteral("Nie można zapisać historii w folderze %1.").arg(QDir::toNativeSeparators(folder))};
  }
  return {path, {}};
}

namespace {

KeptBackup Kept(const BackupResult& result) {
  // Without a path the optional stays empty, and `failure` says why.
  return {result.path ? std::optional<std::string>(result.path->toStdString()) : std::nullopt,
          result.failure.toStdString()};
}

}  // namespace

KeptBackup FolderBackups::KeepConfiguration(const ParameterValues& confirmed, const Bytes& accessCode,
                                            const BackupName& name) {
  return Kept(SaveConfigurationBackup(folder_, confirmed, accessCode, name));
}

KeptBackup FolderBackups::KeepHistoryLog(const Bytes& fileBytes, const ClockTime& time) {
  return Kept(SaveHistoryLog(folder_, fileBytes, time, portName_));
}

}  // namespace kr4

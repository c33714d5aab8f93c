#include "platform/host/backup_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace kr4 {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

}  // namespace

QString BackupFolder() {
  const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  return data.filePath(QStringLiteral("kr4-configurator/kopie"));
}

bool MakeOwnerOnlyFolder(const QString& folder) {
  QStringList missing;  // from the top down
  for (QString path = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(path);) {
    missing.prepend(path);
    const QString parent = QFileInfo(path).path();
    if (parent == path) {
      return false;  // a drive that is not there
    }
    path = parent;
  }
  // Another process (a second kr4ctl of a batch) may make the same folder meanwhile: a folder
  // that exists after a failed mkdir is as good as one made here.
  for (const QString& path : missing) {
    if (!QDir().mkdir(path, kOwnerOnly) && !QFileInfo(path).isDir()) {
      return false;
    }
  }
  return QFile::setPermissions(folder, kOwnerOnly);
}

}  // namespace kr4

/*
 * Builds the backup folder's path below the user's generic data location without creating it.
 */
#include "platform/system/backup_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace kr4 {

QString BackupFolder() {
  const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  return data.filePath(QStringLiteral("kr4-configurator/kopie"));
}

}  // namespace kr4

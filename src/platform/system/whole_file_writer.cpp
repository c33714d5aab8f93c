#include "platform/system/whole_file_writer.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kr4 {

bool IsRegularFileOrAbsent(const QString& path) {
  const QFileInfo info(path);  // follows links, so a link to a device counts as the device
  return !info.exists() || info.isFile();
}

WriteResult WriteWholeFile(const QString& path, const Bytes& bytes,
                           std::optional<QFileDevice::Permissions> permissions) {
  if (!IsRegularFileOrAbsent(path)) {
    return WriteResult::kNotARegularFile;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return WriteResult::kFailed;
  }
  if (permissions && !file.setPermissions(*permissions)) {
    file.cancelWriting();
    return WriteResult::kFailed;
  }
  const auto size = static_cast<qint64>(bytes.size());
  // commit() renames the file even when the bytes it still has buffered cannot be written,
  // so they are flushed and checked here first.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
    file.cancelWriting();
    return WriteResult::kFailed;
  }
  return file.commit() ? WriteResult::kWritten : WriteResult::kFailed;
}

}  // namespace kr4

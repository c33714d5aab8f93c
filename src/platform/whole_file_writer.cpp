#include "platform/whole_file_writer.h"

#include <QSaveFile>

namespace kr4 {

bool WriteWholeFile(const QString& path, const Bytes& bytes,
                    std::optional<QFileDevice::Permissions> permissions) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  if (permissions && !file.setPermissions(*permissions)) {
    file.cancelWriting();
    return false;
  }
  const auto size = static_cast<qint64>(bytes.size());
  // commit() renames the file even when the bytes it still has buffered cannot be written,
  // so they are flushed and checked here first.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace kr4

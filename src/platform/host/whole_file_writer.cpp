#include "platform/host/whole_file_writer.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kr4 {

namespace {

bool IsDanglingLink(const QString& path) {
  const QFileInfo info(path);
  return info.isSymbolicLink() && !info.exists();
}

// The reason of a failed step, taken before the cleanup's own system calls can change it.
WriteResult Cancelled(QSaveFile& file) {
  const WriteResult failure = LastWriteFailure();
  file.cancelWriting();
  return failure;
}

}  // namespace

bool IsRegularFileOrAbsent(const QString& path) {
  const QFileInfo info(path);  // follows links, so a link to a device counts as the device
  return !info.exists() || info.isFile();
}

WriteResult WriteWholeFile(const QString& path, const Bytes& bytes,
                           std::optional<QFileDevice::Permissions> permissions) {
  if (!IsRegularFileOrAbsent(path)) {
    return WriteResult::kNotARegularFile;
  }
  if (IsDanglingLink(path)) {
    return WriteResult::kDanglingLink;
  }
  // Each step starts with no error, so a step that fails tells its own reason and never one
  // that a successful step left behind.
  QSaveFile file(path);
  ForgetSystemError();
  if (!file.open(QIODevice::WriteOnly)) {
    return LastWriteFailure();
  }
  ForgetSystemError();
  if (permissions && !file.setPermissions(*permissions)) {
    return Cancelled(file);
  }
  const auto size = static_cast<qint64>(bytes.size());
  // commit() renames the file even when the bytes it still has buffered cannot be written,
  // so they are flushed and checked here first.
  ForgetSystemError();
  if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
    return Cancelled(file);
  }
  ForgetSystemError();
  return file.commit() ? WriteResult::kWritten : LastWriteFailure();
}

}  // namespace kr4

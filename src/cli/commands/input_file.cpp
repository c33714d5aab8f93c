/*
 * Reads a file into memory for a command, refusing it with a Polish message that ends in the path
 * when it cannot be opened or is too big.
 */
#include "cli/commands/input_file.h"

#include <QFile>

#include "files/file_image.h"
#include "platform/host/whole_file_writer.h"

namespace kr4 {

std::optional<Bytes> ReadInputFile(const std::string& path, std::size_t maxSize, std::string& refusal) {
  const QString name = QString::fromStdString(path);
  QFile file(name);
  if (!IsRegularFileOrAbsent(name) || !file.open(QIODevice::ReadOnly)) {
    refusal = "Nie można otworzyć pliku " + path;
    return std::nullopt;
  }
  // The size is compared before the read, so an oversized file is never loaded; exactly maxSize
  // bytes still pass.
  if (file.size() > static_cast<qint64>(maxSize)) {
    refusal = std::string(kWrongFormatMessage) + ": " + path;
    return std::nullopt;
  }
  const QByteArray contents = file.readAll();
  return Bytes(contents.begin(), contents.end());
}

}  // namespace kr4

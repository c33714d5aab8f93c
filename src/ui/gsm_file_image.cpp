#include <QDir>
#include <QFile>

#include "files/file_image.h"
#include "ui/GSM.h"
#include "ui/utf8_text.h"

namespace kr4 {

bool TMain::LoadAndCheckFile(const QString& path, std::string_view magic) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    services_.ShowError(this, QStringLiteral("Nie można otworzyć pliku"));
    return false;
  }
  if (!FileSizeAcceptable(static_cast<std::size_t>(file.size()))) {
    services_.ShowError(this, FromUtf8(kWrongFormatMessage));
    return false;
  }
  const QByteArray contents = file.read(static_cast<qint64>(kFileImageSize));
  fileImage_.assign(contents.begin(), contents.end());
  const FileCheck check = CheckFileImage(fileImage_, magic);
  if (!check.formatOk) {
    services_.ShowError(this, FromUtf8(kWrongFormatMessage));
  }
  if (!check.checksumOk) {
    services_.Beep();
    services_.ShowError(this, FromUtf8(kChecksumErrorMessage));
  }
  return check.Passed();
}

QString TMain::DialogFolder(const QString& windowsFolder) {
#ifdef _WIN32
  return windowsFolder;
#else
  Q_UNUSED(windowsFolder);
  return QDir::homePath();
#endif
}

}  // namespace kr4

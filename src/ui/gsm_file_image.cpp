/*
 * Reads a file into fileImage_ and reports the ways this can fail, with helpers for save errors
 * and the dialogs' starting folder. A refused file may already have replaced fileImage_, so
 * callers must look at the returned bool before using the bytes.
 */
#include <QDir>
#include <QFile>

#include "files/file_image.h"
#include "ui/GSM.h"
#include "ui/utf8_text.h"

namespace kr4 {

bool TMain::LoadAndCheckFile(const QString& path, std::string_view magic) {
  // Tested before opening, because opening a named pipe for reading can block the window on Unix
  // until a writer appears.
  if (!IsRegularFileOrAbsent(path)) {
    services_.ShowError(this, NotARegularFileText(QStringLiteral("Nie można otworzyć pliku"), path));
    return false;
  }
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
  // The two results are tested separately, so a file failing both shows two boxes.
  if (!check.formatOk) {
    services_.ShowError(this, FromUtf8(kWrongFormatMessage));
  }
  if (!check.checksumOk) {
    services_.Beep();
    services_.ShowError(this, FromUtf8(kChecksumErrorMessage));
  }
  return check.Passed();
}

QString TMain::NotARegularFileText(const QString& headline, const QString& path) {
  // arg() applies to the literal alone, so a percent sign in the headline stays as it is.
  return headline + QStringLiteral("\n%1 nie jest zwykłym plikiem.").arg(QDir::toNativeSeparators(path));
}

bool TMain::ReportWrite(WriteResult result, const QString& path) {
  switch (result) {
    case WriteResult::kWritten:
      return true;
    case WriteResult::kNotARegularFile:
      services_.ShowError(this, NotARegularFileText(QStringLiteral("Błąd zapisu"), path));
      return false;
    case WriteResult::kFailed:
      services_.ShowError(this, QStringLiteral("Błąd zapisu"));
      return false;
  }
  // Reached by a value with no case above; it counts as not written.
  return false;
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

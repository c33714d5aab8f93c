#include "ui/common/file_access.h"

#include <QDir>
#include <QFile>

#include "files/file_image.h"
#include "platform/system/program_settings.h"
#include "ui/common/utf8_text.h"

namespace kr4 {

FileAccess::FileAccess(UiServices& services, QWidget& window, ProgramSettings& settings)
    : services_(services),
      window_(window),
      settings_(settings),
      saveDialog_{DialogFolder(QStringLiteral("C:")), QString(), QStringLiteral("KR-4 konfiguracja (*.kcf)"),
                  QStringLiteral("kcf")} {}

std::optional<QString> FileAccess::ChooseOpenFile(QWidget* parent, const QString& dialog,
                                                  FileDialogSetup setup) {
  setup.folder = settings_.DialogFolder(dialog, setup.folder);
  return Remembered(dialog, services_.ChooseOpenFile(parent, setup));
}

std::optional<QString> FileAccess::ChooseSaveFile(QWidget* parent, const QString& dialog,
                                                  FileDialogSetup setup) {
  setup.folder = settings_.DialogFolder(dialog, setup.folder);
  return Remembered(dialog, services_.ChooseSaveFile(parent, setup));
}

std::optional<QString> FileAccess::Remembered(const QString& dialog, std::optional<QString> path) {
  if (path) {
    settings_.SetDialogFolderOf(dialog, *path);
  }
  return path;
}

bool FileAccess::LoadAndCheckFile(const QString& path, std::string_view magic) {
  if (!IsRegularFileOrAbsent(path)) {
    services_.ShowError(&window_, NotARegularFileText(QStringLiteral("Nie można otworzyć pliku"), path));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    services_.ShowError(&window_, QStringLiteral("Nie można otworzyć pliku"));
    return false;
  }
  if (!FileSizeAcceptable(static_cast<std::size_t>(file.size()))) {
    services_.ShowError(&window_, FromUtf8(kWrongFormatMessage));
    return false;
  }
  const QByteArray contents = file.read(static_cast<qint64>(kFileImageSize));
  fileImage_.assign(contents.begin(), contents.end());
  const FileCheck check = CheckFileImage(fileImage_, magic);
  // A file of another format has no checksum of this one to be wrong: one box says it all.
  if (!check.formatOk) {
    services_.ShowError(&window_, FromUtf8(kWrongFormatMessage));
    return false;
  }
  if (!check.checksumOk) {
    services_.Beep();
    services_.ShowError(&window_, FromUtf8(kChecksumErrorMessage));
    return false;
  }
  return true;
}

bool FileAccess::ReportWrite(WriteResult result, const QString& path) {
  switch (result) {
    case WriteResult::kWritten:
      return true;
    case WriteResult::kNotARegularFile:
      services_.ShowError(&window_, NotARegularFileText(QStringLiteral("Błąd zapisu"), path));
      return false;
    case WriteResult::kFailed:
      services_.ShowError(&window_, QStringLiteral("Błąd zapisu"));
      return false;
  }
  return false;
}

QString FileAccess::NotARegularFileText(const QString& headline, const QString& path) {
  return headline + QStringLiteral("\n%1 nie jest zwykłym plikiem.").arg(QDir::toNativeSeparators(path));
}

QString FileAccess::DialogFolder(const QString& windowsFolder) {
#ifdef _WIN32
  return windowsFolder;
#else
  Q_UNUSED(windowsFolder);
  return QDir::homePath();
#endif
}

}  // namespace kr4

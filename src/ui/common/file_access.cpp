/*
 * Lets the operator pick files, reads one file at a time into a shared in-memory image, and turns
 * each failed read or write into an error box. A dialog opens in the folder stored under its name,
 * and a chosen path updates that folder for the next time. Loading runs from the file on disk
 * through the size limit into fileImage_, and from there to the format and checksum checks. The
 * boxes belong to the window given at construction, while the file dialogs take their parent from
 * the caller.
 */
#include "ui/common/file_access.h"

#include <QDir>
#include <QFile>

#include "files/file_image.h"
#include "platform/system/program_settings.h"
#include "ui/common/utf8_text.h"

namespace kr4 {

// The shared save setup starts out for .kcf files. DialogFolder can be called in this list because
// it is static and needs no finished object.
FileAccess::FileAccess(UiServices& services, QWidget& window, ProgramSettings& settings)
    : services_(services),
      window_(window),
      settings_(settings),
      saveDialog_{DialogFolder(QStringLiteral("C:")), QString(), QStringLiteral("KR-4 konfiguracja (*.kcf)"),
                  QStringLiteral("kcf")} {}

std::optional<QString> FileAccess::ChooseOpenFile(QWidget* parent, const QString& dialog,
                                                  FileDialogSetup setup) {
  // setup is a by-value copy, so replacing its folder does not alter the caller's setup, not even
  // when that is the shared SaveDialog().
  setup.folder = settings_.DialogFolder(dialog, setup.folder);
  return Remembered(dialog, services_.ChooseOpenFile(parent, setup));
}

std::optional<QString> FileAccess::ChooseSaveFile(QWidget* parent, const QString& dialog,
                                                  FileDialogSetup setup) {
  setup.folder = settings_.DialogFolder(dialog, setup.folder);
  return Remembered(dialog, services_.ChooseSaveFile(parent, setup));
}

// A cancelled dialog gives no path and leaves the stored folder alone. The path is passed through
// unchanged, so both choosers can return this result directly.
std::optional<QString> FileAccess::Remembered(const QString& dialog, std::optional<QString> path) {
  if (path) {
    settings_.SetDialogFolderOf(dialog, *path);
  }
  return path;
}

bool FileAccess::ReadFileImage(const QString& path) {
  // Checked before opening, because opening something like a named pipe can block. An absent file
  // passes here and fails at the open below, which gives the box without a path.
  if (!IsRegularFileOrAbsent(path)) {
    services_.ShowError(&window_, NotARegularFileText(QStringLiteral("Nie można otworzyć pliku"), path));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    services_.ShowError(&window_, QStringLiteral("Nie można otworzyć pliku"));
    return false;
  }
  // Refusing by size comes before the assignment, so a refused file leaves the previous image in
  // place.
  if (!FileSizeAcceptable(static_cast<std::size_t>(file.size()))) {
    services_.ShowError(&window_, FromUtf8(kWrongFormatMessage));
    return false;
  }
  // The read stops at kFileImageSize bytes, whatever the size of the file.
  const QByteArray contents = file.read(static_cast<qint64>(kFileImageSize));
  fileImage_.assign(contents.begin(), contents.end());
  return true;
}

// By the time the checks run, fileImage_ already holds the new bytes. A false result from them
// therefore does not mean that the earlier image is still there.
bool FileAccess::LoadAndCheckFile(const QString& path, std::string_view magic) {
  // ReadFileImage has already shown its box, so a second one here would report the same failure
  // twice.
  if (!ReadFileImage(path)) {
    return false;
  }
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
  if (result == WriteResult::kWritten) {
    return true;
  }
  services_.ShowError(&window_, WriteFailureText(result, path));
  return false;
}

QString FileAccess::WriteFailureText(WriteResult result, const QString& path) {
  const QString headline = QStringLiteral("Błąd zapisu");
  // There is no default label, so compilers that check enum switches can point out a result added
  // later. Results without a reason of their own leave the switch and get the bare headline.
  switch (result) {
    case WriteResult::kNotARegularFile:
      return NotARegularFileText(headline, path);
    case WriteResult::kDanglingLink:
      return headline + QStringLiteral("\n%1 jest dowiązaniem symbolicznym do pliku, którego nie ma.")
                            .arg(QDir::toNativeSeparators(path));
    case WriteResult::kDiskFull:
      return headline + QStringLiteral(": brak miejsca na dysku");
    case WriteResult::kNoPermission:
      return headline + QStringLiteral(": brak uprawnień");
    case WriteResult::kReadOnlyDisk:
      return headline + QStringLiteral(": dysk jest tylko do odczytu");
    case WriteResult::kNoFolder:
      return headline + QStringLiteral(": folder nie istnieje");
    case WriteResult::kTooLarge:
      return headline + QStringLiteral(": plik przekracza dopuszczalny rozmiar");
    case WriteResult::kDeviceError:
      return headline + QStringLiteral(": błąd urządzenia");
    case WriteResult::kWritten:
    case WriteResult::kFailed:
      break;
  }
  return headline;
}

QString FileAccess::NotARegularFileText(const QString& headline, const QString& path) {
  // arg() applies to the literal alone, before the headline is joined on, so a "%1" inside the
  // headline would stay as it is.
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

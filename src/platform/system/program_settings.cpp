#include "platform/system/program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/host/whole_file_writer.h"

namespace kr4 {

namespace {

const QString kOrganisation = QStringLiteral("kr4");
const QString kApplication = QStringLiteral("kr4-configurator");

const QString kLastPort = QStringLiteral("lastPort");
const QString kFolders = QStringLiteral("folders/");
const QString kWindowGeometry = QStringLiteral("windowGeometry");
const QString kReadBack = QStringLiteral("readBack");
const QString kRecentFilesKey = QStringLiteral("recentConfigurationFiles");

// The file QSettings reads the user's settings from; none on Windows, where they are in the
// registry.
std::optional<QString> SettingsFile() {
#ifdef _WIN32
  return std::nullopt;
#else
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(kOrganisation + QLatin1Char('/') + kApplication + QStringLiteral(".conf"));
#endif
}

}  // namespace

ProgramSettings::ProgramSettings() {
  // QSettings would open whatever is there, and a pipe holds the open until someone writes.
  if (const std::optional<QString> file = SettingsFile(); file && !IsRegularFileOrAbsent(*file)) {
    notRead_ = QStringLiteral(
                   "Nie można odczytać ustawień programu\n%1 nie jest zwykłym plikiem.\n"
                   "Program działa z ustawieniami domyślnymi i nie zapamięta ich zmian.")
                   .arg(QDir::toNativeSeparators(*file));
    return;
  }
  settings_.emplace(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
}

QVariant ProgramSettings::Value(const QString& key, const QVariant& fallback) const {
  return settings_ ? settings_->value(key, fallback) : thisRunOnly_.value(key, fallback);
}

void ProgramSettings::SetValue(const QString& key, const QVariant& value) {
  if (settings_) {
    settings_->setValue(key, value);
  } else {
    thisRunOnly_.insert(key, value);
  }
}

std::optional<QString> ProgramSettings::Save() {
  if (!settings_) {
    return std::nullopt;  // the start said they would not be kept
  }
  settings_->sync();
  // A QSettings keeps the first error it met for good; a new one on the same file writes what
  // still waits and tells how this write went.
  QSettings writer(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
  writer.sync();
  if (writer.status() != QSettings::AccessError) {
    return std::nullopt;
  }
  return QStringLiteral(
             "Nie można zapisać ustawień programu w %1.\n"
             "Ostatni port, foldery, położenie okna i ostatnie pliki nie zostaną zapamiętane.")
      .arg(QDir::toNativeSeparators(writer.fileName()));
}

QString ProgramSettings::LastPort() const { return Value(kLastPort).toString(); }

void ProgramSettings::SetLastPort(const QString& port) { SetValue(kLastPort, port); }

QString ProgramSettings::DialogFolder(const QString& dialog, const QString& fallback) const {
  const QString folder = Value(kFolders + dialog).toString();
  // A folder removed since falls back, rather than leaving the dialog somewhere arbitrary.
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void ProgramSettings::SetDialogFolderOf(const QString& dialog, const QString& chosenFile) {
  SetValue(kFolders + dialog, QFileInfo(chosenFile).absolutePath());
}

QByteArray ProgramSettings::WindowGeometry() const { return Value(kWindowGeometry).toByteArray(); }

void ProgramSettings::SetWindowGeometry(const QByteArray& geometry) { SetValue(kWindowGeometry, geometry); }

bool ProgramSettings::ReadBackEnabled() const { return Value(kReadBack, true).toBool(); }

void ProgramSettings::SetReadBackEnabled(bool enabled) { SetValue(kReadBack, enabled); }

QStringList ProgramSettings::RecentConfigurationFiles() const {
  return Value(kRecentFilesKey).toStringList().mid(0, kRecentFiles);
}

void ProgramSettings::AddRecentConfigurationFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentConfigurationFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  SetValue(kRecentFilesKey, files.mid(0, kRecentFiles));
}

}  // namespace kr4

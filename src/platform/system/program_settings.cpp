#include "platform/system/program_settings.h"

#include <QFileInfo>

namespace kr4 {

namespace {

const QString kLastPort = QStringLiteral("lastPort");
const QString kFolders = QStringLiteral("folders/");
const QString kWindowGeometry = QStringLiteral("windowGeometry");
const QString kReadBack = QStringLiteral("readBack");
const QString kRecentFilesKey = QStringLiteral("recentConfigurationFiles");

}  // namespace

ProgramSettings::ProgramSettings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kr4"),
                QStringLiteral("kr4-configurator")) {}

QString ProgramSettings::LastPort() const { return settings_.value(kLastPort).toString(); }

void ProgramSettings::SetLastPort(const QString& port) { settings_.setValue(kLastPort, port); }

QString ProgramSettings::DialogFolder(const QString& dialog, const QString& fallback) const {
  const QString folder = settings_.value(kFolders + dialog).toString();
  // A folder removed since falls back, rather than leaving the dialog somewhere arbitrary.
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void ProgramSettings::SetDialogFolderOf(const QString& dialog, const QString& chosenFile) {
  settings_.setValue(kFolders + dialog, QFileInfo(chosenFile).absolutePath());
}

QByteArray ProgramSettings::WindowGeometry() const { return settings_.value(kWindowGeometry).toByteArray(); }

void ProgramSettings::SetWindowGeometry(const QByteArray& geometry) {
  settings_.setValue(kWindowGeometry, geometry);
}

bool ProgramSettings::ReadBackEnabled() const { return settings_.value(kReadBack, true).toBool(); }

void ProgramSettings::SetReadBackEnabled(bool enabled) { settings_.setValue(kReadBack, enabled); }

QStringList ProgramSettings::RecentConfigurationFiles() const {
  return settings_.value(kRecentFilesKey).toStringList().mid(0, kRecentFiles);
}

void ProgramSettings::AddRecentConfigurationFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentConfigurationFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  settings_.setValue(kRecentFilesKey, files.mid(0, kRecentFiles));
}

}  // namespace kr4

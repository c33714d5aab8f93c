#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace kr4 {

// What the program remembers between runs, in the user's settings (on Linux
// ~/.config/kr4/kr4-configurator.conf, on Windows the registry): the last port, each file
// dialog's last folder, the main window's place and size, the read-back after a write, and
// the last configuration files.
class ProgramSettings {
 public:
  static constexpr int kRecentFiles = 5;

  ProgramSettings();

  QString LastPort() const;
  void SetLastPort(const QString& port);

  // The folder the dialog named `dialog` was last left in; `fallback` before the first time.
  QString DialogFolder(const QString& dialog, const QString& fallback) const;
  // Remembers the folder of the file the dialog chose.
  void SetDialogFolderOf(const QString& dialog, const QString& chosenFile);

  // QWidget::saveGeometry's bytes; empty before the first close.
  QByteArray WindowGeometry() const;
  void SetWindowGeometry(const QByteArray& geometry);

  // Whether a configuration write is read back; on until the operator turns it off.
  bool ReadBackEnabled() const;
  void SetReadBackEnabled(bool enabled);

  // The last configuration files opened or saved, newest first, at most kRecentFiles.
  QStringList RecentConfigurationFiles() const;
  void AddRecentConfigurationFile(const QString& path);

 private:
  QSettings settings_;
};

}  // namespace kr4

#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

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

  // Why the settings were not read, when the settings file is no regular file (a pipe would
  // hold the start for ever): the program then runs with the defaults and keeps its settings
  // for this run only.
  const std::optional<QString>& NotRead() const { return notRead_; }
  // Writes the settings out now; why not, when they could not be written.
  std::optional<QString> Save();

 private:
  QVariant Value(const QString& key, const QVariant& fallback = QVariant()) const;
  void SetValue(const QString& key, const QVariant& value);

  std::optional<QString> notRead_;
  // The user's settings; nothing when they are not read, and then thisRunOnly_ holds them.
  std::optional<QSettings> settings_;
  QVariantMap thisRunOnly_;
};

}  // namespace kr4

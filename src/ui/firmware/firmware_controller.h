#pragma once

#include <QString>
#include <optional>

#include "common/bytes.h"
#include "ui/session/session_controller.h"

class QWidget;

namespace kr4 {

class ConfigurationController;
class FileAccess;
class FirmwareView;
class Link;
class UiServices;

// The firmware update: the image chosen and checked, a backup of the configuration, the
// image's transfer to the bootloader, and the session it ends. The update window shows it.
class FirmwareController {
 public:
  struct Environment {
    SessionController& session;
    Link& link;
    UiServices& services;
    FileAccess& files;
    ConfigurationController& configuration;  // the backup before the update
  };

  explicit FirmwareController(Environment environment);

  // The version the login gave: the firmware the update is about to replace; empty when unknown.
  const QString& FirmwareVersion() const { return session_.FirmwareVersion(); }
  // No other exchange waits, so the update may drive the line.
  bool LineFree() const;
  // The image that passed its checks, whole file; empty while there is none.
  const Bytes& Image() const { return image_; }
  bool Transferring() const { return transferring_; }

  // The update window opens: it holds the main window, so no status poll and no command
  // reach the controller from there while it is open.
  void BeginUpdateWindow();
  // The update window has closed, however: the session is over.
  void EndUpdateWindow();
  // The controller restarts into its bootloader: the session ends.
  void EndSessionForUpdate();
  // The restart request is out: until the window closes, an update cut short says that the
  // controller may wait in its bootloader.
  void RestartSent();
  // Reads and checks the chosen file; the boxes of a failure are shown over `dialog` or the
  // main window. True when the image can be sent.
  bool ChooseImage(QWidget* dialog, const QString& path);
  // Warns over `dialog`, takes the backup and sends the image, showing the update in `view`;
  // meanwhile the main window's line controls are disabled. False when nothing was sent:
  // another exchange waits, or the operator said "Anuluj" or stopped for want of a backup.
  bool RunUpdate(QWidget& dialog, FirmwareView& view);

 private:
  class UpdateOperator;

  SessionController& session_;
  Link& link_;
  UiServices& services_;
  FileAccess& files_;
  ConfigurationController& configuration_;
  Bytes image_;
  bool transferring_ = false;
  bool restartSent_ = false;
  std::optional<ActivityHold> updateWindow_;
};

}  // namespace kr4

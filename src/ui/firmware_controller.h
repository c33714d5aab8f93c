#pragma once

#include <QString>

#include "link/bytes.h"

class QWidget;

namespace kr4 {

class FileAccess;
class FirmwareView;
class SessionController;

// The firmware update: the image chosen and checked, its transfer to the bootloader, and
// the session it ends. The update window shows it.
class FirmwareController {
 public:
  FirmwareController(SessionController& session, FileAccess& files);

  SessionController& session() { return session_; }
  FileAccess& files() { return files_; }
  // The image that passed its checks, whole file; empty while there is none.
  const Bytes& Image() const { return image_; }
  bool Transferring() const { return transferring_; }

  // The update window opens: no status poll while it is open.
  void BeginUpdateWindow();
  // The update window has closed, however: the session is over.
  void EndUpdateWindow();
  // Reads and checks the chosen file; the boxes of a failure are shown over `dialog` or the
  // main window. True when the image can be sent.
  bool ChooseImage(QWidget* dialog, const QString& path);
  // Sends the image, showing the update in `view`; nothing when another exchange waits.
  void RunUpdate(FirmwareView& view);

 private:
  SessionController& session_;
  FileAccess& files_;
  Bytes image_;
  bool transferring_ = false;
};

}  // namespace kr4

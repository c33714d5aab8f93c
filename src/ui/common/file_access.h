#pragma once

#include <QString>
#include <string_view>

#include "common/bytes.h"
#include "platform/services/ui_services.h"
#include "platform/host/whole_file_writer.h"

class QWidget;

namespace kr4 {

class ProgramSettings;

// The program's files on disk: the one file image that configuration files and firmware
// images are read into, the save dialog that the history and configuration saves share, and
// the boxes that tell the operator why a file could not be read or written.
class FileAccess {
 public:
  FileAccess(UiServices& services, QWidget& window, ProgramSettings& settings);

  // The open and save dialogs, each named by `dialog`: it opens in the folder it was left in
  // last time (setup's folder before the first time) and remembers the chosen file's folder.
  std::optional<QString> ChooseOpenFile(QWidget* parent, const QString& dialog, FileDialogSetup setup);
  std::optional<QString> ChooseSaveFile(QWidget* parent, const QString& dialog, FileDialogSetup setup);

  // Reads the file whole into FileImage. A file that cannot be opened, that is no regular
  // file, or whose size no file of the tool has, is refused with its box before it is read.
  bool ReadFileImage(const QString& path);
  // ReadFileImage, then the image's magic and then its checksum checked, with the box of the
  // first that fails.
  bool LoadAndCheckFile(const QString& path, std::string_view magic);
  const Bytes& FileImage() const { return fileImage_; }
  void SetFileImage(Bytes image) { fileImage_ = std::move(image); }

  // SaveDialog, which the history save and the configuration save share: what one leaves
  // set, the other finds.
  FileDialogSetup& SaveDialog() { return saveDialog_; }

  // A file save's outcome told to the operator: "Błąd zapisu", saying why where it is known.
  // True when the file was written.
  bool ReportWrite(WriteResult result, const QString& path);

  static QString NotARegularFileText(const QString& headline, const QString& path);
  // "C:" of a dialog's folder: the home folder where there are no drive letters.
  static QString DialogFolder(const QString& windowsFolder);

 private:
  // "Błąd zapisu" and why, as far as the system told.
  static QString WriteFailureText(WriteResult result, const QString& path);
  std::optional<QString> Remembered(const QString& dialog, std::optional<QString> path);

  UiServices& services_;
  QWidget& window_;
  ProgramSettings& settings_;
  Bytes fileImage_;
  FileDialogSetup saveDialog_;
};

}  // namespace kr4

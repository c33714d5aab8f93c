/*
 * Declares the UiServices that put real Qt windows on the screen. It keeps no state of its own:
 * every call stands alone, and its outcome goes back through the return value, the printer passed
 * in or the string named in the file dialog setup.
 */
#pragma once

#include "platform/services/ui_services.h"

namespace kr4 {

// The real message boxes and dialogs.
class QtUiServices : public UiServices {
 public:
  void Beep() override;
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& text) override;
  bool Ask(QWidget* parent, const QString& text) override;
  bool ConfirmWarning(QWidget* parent, const QString& text) override;
  std::optional<QString> ChooseOpenFile(QWidget* parent, const FileDialogSetup& setup) override;
  std::optional<QString> ChooseSaveFile(QWidget* parent, const FileDialogSetup& setup) override;
  int RunDialog(QDialog& dialog) override;
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
  void PreviewPrint(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
  void OpenUrl(const QString& url) override;
};

}  // namespace kr4

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace kr4 {

// What an open or save dialog shows, as the windows set it up.
struct FileDialogSetup {
  QString folder;
  QString fileName;          // preset name, may be empty
  QString filter;            // e.g. "KR-4 konfiguracja (*.kcf)" or "*.txt"
  QString defaultExtension;  // without the dot; empty for none
  // Where given, the dialog puts the type the operator chose there (one of `filter`'s).
  QString* chosenFilter = nullptr;
};

// Message boxes, dialogs, the beep and the printer, in one place so tests can answer them.
class UiServices {
 public:
  virtual ~UiServices() = default;
  virtual void Beep() = 0;
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
  virtual void ShowInformation(QWidget* parent, const QString& text) = 0;
  // A question with the buttons "Tak" and "Nie", "Nie" being the default; true for "Tak".
  virtual bool Ask(QWidget* parent, const QString& text) = 0;
  // A warning with the buttons OK and "Anuluj", OK being the default; true for OK.
  virtual bool ConfirmWarning(QWidget* parent, const QString& text) = 0;
  // The chosen path, or nothing when the operator cancels.
  virtual std::optional<QString> ChooseOpenFile(QWidget* parent, const FileDialogSetup& setup) = 0;
  virtual std::optional<QString> ChooseSaveFile(QWidget* parent, const FileDialogSetup& setup) = 0;
  // Runs one of the program's own dialogs modally; its result, QDialog::Accepted or Rejected.
  virtual int RunDialog(QDialog& dialog) = 0;
  // The printer set-up dialog; false when the operator cancels.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
  // The print preview: `paint` draws the pages on the printer it is given, as often as the
  // preview needs; the preview's own button prints them.
  virtual void PreviewPrint(QWidget* parent, QPrinter& printer,
                            const std::function<void(QPrinter&)>& paint) = 0;
  virtual void OpenUrl(const QString& url) = 0;
};

}  // namespace kr4

#pragma once

#include <QStringList>
#include <functional>

#include "platform/services/ui_services.h"

namespace kr4 {

// Passes every box and dialog on to the services it wraps and keeps the last errors and
// warnings the operator saw, each with its time, for the diagnostic report.
class ErrorRecordingServices : public UiServices {
 public:
  static constexpr int kKeptErrors = 20;

  // `now` gives the time written before each message.
  ErrorRecordingServices(UiServices& services, std::function<QString()> now)
      : services_(services), now_(std::move(now)) {}

  // Oldest first.
  const QStringList& LastErrors() const { return errors_; }

  void Beep() override { services_.Beep(); }
  void ShowError(QWidget* parent, const QString& text) override;
  void ShowWarning(QWidget* parent, const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& text) override {
    services_.ShowInformation(parent, text);
  }
  bool Ask(QWidget* parent, const QString& text) override { return services_.Ask(parent, text); }
  bool ConfirmWarning(QWidget* parent, const QString& text) override;
  std::optional<QString> ChooseOpenFile(QWidget* parent, const FileDialogSetup& setup) override {
    return services_.ChooseOpenFile(parent, setup);
  }
  std::optional<QString> ChooseSaveFile(QWidget* parent, const FileDialogSetup& setup) override {
    return services_.ChooseSaveFile(parent, setup);
  }
  int RunDialog(QDialog& dialog) override { return services_.RunDialog(dialog); }
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override {
    return services_.SetUpPrinter(parent, printer);
  }
  void PreviewPrint(QWidget* parent, QPrinter& printer,
                    const std::function<void(QPrinter&)>& paint) override {
    services_.PreviewPrint(parent, printer, paint);
  }
  void OpenUrl(const QString& url) override { services_.OpenUrl(url); }

 private:
  void Record(const QString& kind, const QString& text);

  UiServices& services_;
  std::function<QString()> now_;
  QStringList errors_;
};

}  // namespace kr4

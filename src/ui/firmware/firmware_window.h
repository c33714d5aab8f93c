#pragma once

#include <QDialog>

#include "firmware/firmware_view.h"
#include "ui/firmware/firmware_window_layout.h"

namespace kr4 {

class ExceptionHook;
class FileAccess;
class FirmwareController;
class UiServices;

// The firmware update window: created for every opening and destroyed on close. Whatever
// happens in it, the main window ends idle and logged out when it closes.
class FirmwareWindow : public QDialog, public FirmwareView {
  Q_OBJECT

 public:
  FirmwareWindow(QWidget& parent, FirmwareController& firmware, UiServices& services, ExceptionHook& hook,
                 FileAccess& files);

  const FirmwareWindowControls& controls() const { return c_; }

  // What the transfer shows.
  void MarkLoggedOut() override;
  void RestartSent() override;
  void Beep() override;
  void ShowInfoBox(const std::string& text) override;
  void ShowErrorBox(const std::string& text) override;
  void ShowProgressBar() override;
  void SetProgress(int percent) override;

 protected:
  // Every way of closing ends here; a close asked for during a transfer waits for its end.
  void done(int result) override;

 private:
  void PrepareUpdate();
  void LogOutAfterUpdate();
  void ChooseFirmwareFile();
  void StartFirmwareUpdate();
  void SetChoiceEnabled(bool enabled);

  FirmwareController& firmware_;
  UiServices& services_;
  ExceptionHook& hook_;
  FileAccess& files_;
  FirmwareWindowControls c_;
  bool closeRequested_ = false;
};

}  // namespace kr4

#pragma once

#include <QDialog>

#include "firmware/firmware_view.h"
#include "ui/boot_window_layout.h"

namespace kr4 {

class FirmwareController;

// The firmware update window: created for every opening and destroyed on close. Whatever
// happens in it, the main window ends idle and logged out when it closes.
class TFboot : public QDialog, public FirmwareView {
  Q_OBJECT

 public:
  TFboot(QWidget& parent, FirmwareController& firmware);

  const BootWindowControls& controls() const { return c_; }

  // What the transfer shows.
  void MarkLoggedOut() override;
  void Beep() override;
  void ShowWarningBox(const std::string& text) override;
  void ShowInfoBox(const std::string& text) override;
  void ShowErrorBox(const std::string& text) override;
  void ShowProgressBar() override;
  void SetProgress(int percent) override;

 protected:
  // Every way of closing ends here; a close asked for during a transfer waits for its end.
  void done(int result) override;

 private:
  void FormCreate();
  void FormClose();
  void Button1Click();
  void ButtonStartClick();
  void SetChoiceEnabled(bool enabled);

  FirmwareController& firmware_;
  BootWindowControls c_;
  bool closeRequested_ = false;
};

}  // namespace kr4

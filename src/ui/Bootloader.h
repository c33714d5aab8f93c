#pragma once

#include <QDialog>

#include "firmware/firmware_view.h"
#include "link/bytes.h"
#include "ui/boot_window_layout.h"

namespace kr4 {

class TMain;

// The firmware update window: created for every opening and destroyed on close. Whatever
// happens in it, the main window ends idle and logged out when it closes.
class TFboot : public QDialog, public FirmwareView {
  Q_OBJECT

 public:
  explicit TFboot(TMain& main);

  const BootWindowControls& controls() const { return c_; }

  // What the transfer shows.
  void ShowWarningBox(const std::string& text) override;
  void ShowInfoBox(const std::string& text) override;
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

  TMain& main_;
  BootWindowControls c_;
  // The image that passed its checks, whole file; empty while there is none. Its size is
  // FirmwareSize.
  Bytes image_;
  bool transferring_ = false;
  bool closeRequested_ = false;
};

}  // namespace kr4

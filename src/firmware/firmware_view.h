#pragma once

#include <string>

namespace kr4 {

// What the update window shows during a transfer. The link host supplies the rest
// (beep, error box, sleeps, events, logout).
class FirmwareView {
 public:
  virtual ~FirmwareView() = default;

  // A modal warning box with one OK button; returns when the operator has closed it.
  // The text is UTF-8.
  virtual void ShowWarningBox(const std::string& text) = 0;
  // A modal information box with one OK button; the text is UTF-8.
  virtual void ShowInfoBox(const std::string& text) = 0;
  virtual void ShowProgressBar() = 0;
  // Progress in percent, 0 to 100.
  virtual void SetProgress(int percent) = 0;
};

}  // namespace kr4

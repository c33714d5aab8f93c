#pragma once

#include <string>

namespace kr4 {

// What the update shows and what it ends. The link carries the rest (events, pauses).
class FirmwareView {
 public:
  virtual ~FirmwareView() = default;

  // The session ends as the controller restarts into its bootloader.
  virtual void MarkLoggedOut() = 0;
  // The restart request is out: until an update ends, the controller may run nothing but its
  // bootloader, and every failure says so.
  virtual void RestartSent() = 0;
  virtual void Beep() = 0;
  // A modal information box with one OK button; the text is UTF-8.
  virtual void ShowInfoBox(const std::string& text) = 0;
  // A modal error box with one OK button; the text is UTF-8.
  virtual void ShowErrorBox(const std::string& text) = 0;
  virtual void ShowProgressBar() = 0;
  // Progress in percent, 0 to 100.
  virtual void SetProgress(int percent) = 0;
};

}  // namespace kr4

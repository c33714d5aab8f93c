#pragma once

#include <string>

namespace kr4 {

// Progress on standard error: a bar redrawn in place on a terminal, nothing when standard
// error is piped, so logs and scripts get only the messages.
class ProgressBar {
 public:
  ProgressBar();
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Show(const std::string& caption, int percent);
  // Ends the bar's line, so that the next message starts on a line of its own.
  void Finish();

 private:
  bool onTerminal_;
  bool drawn_ = false;
  int lastPercent_ = -1;
  std::string lastCaption_;
};

}  // namespace kr4

/*
 * Draws a progress line on standard error, checking once, at construction, whether that is a
 * terminal. Show redraws only on a change, and Finish, also run by the destructor, ends the line.
 */
#include "cli/progress_bar.h"

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kr4 {

namespace {

constexpr int kBarWidth = 30;

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace

ProgressBar::ProgressBar() : onTerminal_(StandardErrorIsTerminal()) {}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Show(const std::string& caption, int percent) {
  percent = std::clamp(percent, 0, 100);
  if (!onTerminal_ || (percent == lastPercent_ && caption == lastCaption_)) {
    return;
  }
  lastPercent_ = percent;
  lastCaption_ = caption;
  // Rounds down, so 99 % fills 29 of 30 cells and only 100 % fills the bar.
  const int filled = percent * kBarWidth / 100;
  std::fprintf(stderr, "\r%s [%s%s] %3d %%", caption.c_str(), std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kBarWidth - filled), '.').c_str(), percent);
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressBar::Finish() {
  if (drawn_) {
    std::fputs("\n", stderr);
    drawn_ = false;
    // No clamped percentage equals -1, so the next Show draws even an unchanged step.
    lastPercent_ = -1;
  }
}

}  // namespace kr4

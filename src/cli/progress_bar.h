#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kr4 {

// Set by a batch for its children: their progress goes to the batch as lines on standard
// error, so that the batch's bar shows each controller's own advance.
inline constexpr const char* kProgressLinesVariable = "KR4_PROGRESS_LINES";

// One line of a child's progress: which of its transfers (1 for the first; a new caption
// starts the next) and how far that one has got.
struct ChildProgress {
  int step = 0;
  int percent = 0;
};
std::string ChildProgressLine(const ChildProgress& progress);
// Nothing for a line that is not a progress line (a message the child printed).
std::optional<ChildProgress> ParseChildProgressLine(std::string_view line);

// Progress on standard error: a bar redrawn in place on a terminal, nothing when standard
// error is piped, so logs and scripts get only the messages; progress lines for the batch
// when it runs as one of a batch's children.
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
  bool forBatch_;
  bool drawn_ = false;
  int lastPercent_ = -1;
  int step_ = 0;
  std::string lastCaption_;
};

}  // namespace kr4

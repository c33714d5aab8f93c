#include "cli/progress_bar.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kr4 {

namespace {

constexpr int kBarWidth = 30;
constexpr std::string_view kProgressPrefix = "kr4ctl-progress ";

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

std::optional<int> NumberAt(std::string_view& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

std::string ChildProgressLine(const ChildProgress& progress) {
  return std::string(kProgressPrefix) + std::to_string(progress.step) + " " + std::to_string(progress.percent) + "\n";
}

std::optional<ChildProgress> ParseChildProgressLine(std::string_view line) {
  if (!line.starts_with(kProgressPrefix)) {
    return std::nullopt;
  }
  line.remove_prefix(kProgressPrefix.size());
  const std::optional<int> step = NumberAt(line);
  if (!step || !line.starts_with(' ')) {
    return std::nullopt;
  }
  line.remove_prefix(1);
  const std::optional<int> percent = NumberAt(line);
  if (!percent || !line.empty() || *step < 1 || *percent < 0 || *percent > 100) {
    return std::nullopt;
  }
  return ChildProgress{*step, *percent};
}

ProgressBar::ProgressBar()
    : onTerminal_(StandardErrorIsTerminal()), forBatch_(!onTerminal_ && std::getenv(kProgressLinesVariable) != nullptr) {}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Show(const std::string& caption, int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == lastPercent_ && caption == lastCaption_) {
    return;
  }
  if (caption != lastCaption_) {
    ++step_;
  }
  lastPercent_ = percent;
  lastCaption_ = caption;
  if (forBatch_) {
    std::fputs(ChildProgressLine({step_, percent}).c_str(), stderr);
    std::fflush(stderr);
    return;
  }
  if (!onTerminal_) {
    return;
  }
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
  }
  lastPercent_ = -1;
}

}  // namespace kr4

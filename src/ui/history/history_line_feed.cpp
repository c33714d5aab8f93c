/*
 * Collects lines and appends them to the view in batches, on a single-shot timer or an explicit
 * flush.
 */
#include "ui/history/history_line_feed.h"

#include <QTextEdit>

namespace kr4 {

HistoryLineFeed::HistoryLineFeed(QTextEdit& view, int intervalMs) : QObject(&view), view_(view) {
  timer_.setSingleShot(true);
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, &HistoryLineFeed::Flush);
}

void HistoryLineFeed::Add(const QString& text, const QColor& colour) {
  lines_.push_back({text, colour});
  // A running timer is not restarted, or steady arrivals would keep postponing the batch.
  if (!timer_.isActive()) {
    timer_.start();
  }
}

void HistoryLineFeed::ShowEndSoon() {
  endWanted_ = true;
  if (!timer_.isActive()) {
    timer_.start();
  }
}

void HistoryLineFeed::Flush() {
  timer_.stop();
  if (!lines_.empty()) {
    AppendColouredLines(view_, lines_);
    lines_.clear();
  }
  // Done after the append, so the caret lands behind the new lines.
  if (endWanted_) {
    endWanted_ = false;
    ShowViewEnd(view_);
  }
}

void HistoryLineFeed::Clear() {
  timer_.stop();
  lines_.clear();
  endWanted_ = false;
  view_.clear();
}

}  // namespace kr4

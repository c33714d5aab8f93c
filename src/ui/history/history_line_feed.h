#pragma once

#include <QObject>
#include <QTimer>
#include <vector>

#include "ui/history/history_view.h"

namespace kr4 {

// Brings the lines of a history download into the view a few times a second rather than one
// by one: the controller sends about forty entries a second, and laying out, scrolling and
// repainting the view for each of them cost several times more than the download itself.
// A line waits at most one interval; Flush shows what waits at once.
class HistoryLineFeed : public QObject {
  Q_OBJECT

 public:
  HistoryLineFeed(QTextEdit& view, int intervalMs);

  // Queues a line for the next batch.
  void Add(const QString& text, const QColor& colour);
  // Makes the next batch leave the caret at the end of the view, in sight, even when the
  // entry that asks for it brought no line.
  void ShowEndSoon();
  // Appends the waiting lines now, in one edit, and shows the end if that was asked for.
  void Flush();
  // Forgets the waiting lines and empties the view.
  void Clear();
  bool HasWaiting() const { return !lines_.empty() || endWanted_; }

 private:
  QTextEdit& view_;
  QTimer timer_;
  std::vector<ColouredLine> lines_;
  bool endWanted_ = false;
};

}  // namespace kr4

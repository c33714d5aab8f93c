#pragma once

#include <QAbstractTableModel>
#include <QTime>

#include "operations/controller_line.h"
#include "traffic/traffic_log.h"

namespace kr4 {

// Keeps every frame on the line, both ways, in the traffic log as the controller's line hands
// it on, and shows the log as a table: time, direction, type, bytes.
class TrafficRecorder : public QAbstractTableModel, public TrafficKeeper {
  Q_OBJECT

 public:
  explicit TrafficRecorder(QObject* parent = nullptr, std::size_t capacity = TrafficLog::kCapacity)
      : QAbstractTableModel(parent), log_(capacity) {}

  // A request frame the port took, or a reply that came.
  void Keep(TrafficRecord record) override;
  // The reply just kept was not asked for and is left unhandled.
  void MarkNewestIgnored() override;

  const TrafficLog& Log() const { return log_; }
  // The time the last reply came; null before the first.
  QTime LastReplyTime() const { return lastReply_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void ReplyRecorded();

 private:
  TrafficLog log_;
  QTime lastReply_;
};

}  // namespace kr4

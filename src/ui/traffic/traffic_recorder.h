#pragma once

#include <QAbstractTableModel>
#include <QTime>

#include "common/bytes.h"
#include "traffic/traffic_log.h"

namespace kr4 {

// Records every frame on the line, both ways, into the traffic log as it is written or
// received, and shows the log as a table: time, direction, type, bytes.
class TrafficRecorder : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TrafficRecorder(QObject* parent = nullptr, std::size_t capacity = TrafficLog::kCapacity)
      : QAbstractTableModel(parent), log_(capacity) {}

  // A request frame the port took.
  void RecordSent(const Bytes& frame);
  // A reply frame, by its type and payload as the link hands it on.
  void RecordReceived(std::uint8_t type, const Bytes& payload);

  const TrafficLog& Log() const { return log_; }
  // The reply just recorded was not asked for and is left unhandled.
  void MarkLastReplyIgnored();
  // The time the last reply came; null before the first.
  QTime LastReplyTime() const { return lastReply_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  void ReplyRecorded();

 private:
  void Record(TrafficDirection direction, const Bytes& frame, const QTime& time);

  TrafficLog log_;
  QTime lastReply_;
};

}  // namespace kr4

/*
 * Keeps frames in a bounded log and presents that same log as a table model, so the rows shown
 * need no second copy. Keep announces each removal and insertion around the change to the log,
 * which keeps attached views in step. MarkNewestIgnored acts on the last row, so it has to follow
 * the Keep of its reply before another frame is kept.
 */
#include "ui/traffic/traffic_recorder.h"

#include <array>

#include "ui/common/utf8_text.h"

namespace kr4 {

namespace {

// Shared by the headers, the column count and the repaint range; TrafficColumns has to give at
// least this many texts.
constexpr int kColumns = 4;

}  // namespace

void TrafficRecorder::Keep(TrafficRecord record) {
  // Read now, because the record is moved into the log before the flag is used again.
  const bool reply = record.direction == TrafficDirection::kReceived;
  if (reply) {
    lastReply_ = QTime(record.time.hour, record.time.minute, record.time.second, record.time.millisecond);
  }
  // The model's rows follow the log: the oldest goes first when it is full, then the new one
  // comes at the end.
  if (log_.Full()) {
    beginRemoveRows({}, 0, 0);
    log_.DropOldest();
    endRemoveRows();
  }
  // Counted after the removal: the count is the new row's index, so with 3 records left the frame
  // becomes row 3.
  const int rows = static_cast<int>(log_.Records().size());
  beginInsertRows({}, rows, rows);
  log_.Add(std::move(record));
  endInsertRows();
  // Emitted last, so a listener finds the reply in the log and its time in LastReplyTime().
  if (reply) {
    emit ReplyRecorded();
  }
}

// Needs a record in the log, since the last row's index is the count less one.
void TrafficRecorder::MarkNewestIgnored() {
  log_.MarkNewestIgnored();
  const int last = rowCount() - 1;
  emit dataChanged(index(last, 0), index(last, kColumns - 1));
}

// The table is flat: a valid parent is a cell, and cells have no rows beneath them.
int TrafficRecorder::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(log_.Records().size());
}

int TrafficRecorder::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant TrafficRecorder::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
    return {};
  }
  const auto columns = TrafficColumns(log_.Records()[static_cast<std::size_t>(index.row())]);
  return FromUtf8(columns[static_cast<std::size_t>(index.column())]);
}

QVariant TrafficRecorder::headerData(int section, Qt::Orientation orientation, int role) const {
  static const std::array<QString, kColumns> kHeaders{QStringLiteral("Czas"), QStringLiteral("Kierunek"),
                                                      QStringLiteral("Typ"), QStringLiteral("Bajty")};
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return kHeaders[static_cast<std::size_t>(section)];
}

}  // namespace kr4

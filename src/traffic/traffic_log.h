#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "common/bytes.h"
#include "traffic/frame_names.h"

namespace kr4 {

// The PC's local time of day, to the millisecond.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// One frame in the traffic log. Its bytes are kept as text, masked where the frame carries
// a secret, so the access code and the PIN are never held in the log at all.
struct TrafficRecord {
  TimeOfDay time;
  TrafficDirection direction = TrafficDirection::kSent;
  std::uint8_t code = 0;
  std::string bytesHex;
  // A reply nobody asked for (a log entry with no download started), left unhandled.
  bool ignored = false;
};

// The record of a frame as it was written or read whole: "M" or "m", code, length, payload,
// checksum.
TrafficRecord MakeTrafficRecord(const TimeOfDay& time, TrafficDirection direction, const Bytes& frame);

// The frame of a reply as it came over the line, from its type and payload.
Bytes ReceivedFrame(std::uint8_t type, const Bytes& payload);

// The columns of a record as the traffic log shows them: time ("07:08:09.123"), direction
// ("PC → KR-4"), type ("1 Logowanie", and "(pominięta)" after an ignored reply's) and bytes.
std::array<std::string, 4> TrafficColumns(const TrafficRecord& record);

// The last frames both ways, oldest first; past its capacity the oldest frame goes.
class TrafficLog {
 public:
  static constexpr std::size_t kCapacity = 10000;

  explicit TrafficLog(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // True when the oldest record went to make room.
  bool Add(TrafficRecord record);
  // True when the next Add makes the oldest record go.
  bool Full() const { return records_.size() >= capacity_; }
  void DropOldest() { records_.pop_front(); }
  const std::deque<TrafficRecord>& Records() const { return records_; }
  // Marks the newest record ignored; nothing while the log is empty.
  void MarkNewestIgnored();
  std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::deque<TrafficRecord> records_;
};

// The log as a UTF-8 text file: a header row, then a row per frame, columns separated by
// tabs, CR LF after each row.
std::string TrafficLogText(const std::deque<TrafficRecord>& records);

}  // namespace kr4

/*
 * Turns frames into records ready for display, keeps them in a bounded queue and writes them out
 * as rows. MakeTrafficRecord passes the bytes through FrameHex at once, so masking is done before
 * a record can be added to TrafficLog. TrafficLogText then builds each row from TrafficColumns,
 * which works on the stored text and code alone.
 */
#include "traffic/traffic_log.h"

#include "link/frames.h"
#include "text/zero_padded.h"
#include "traffic/secret_frames.h"

namespace kr4 {

namespace {

constexpr const char* kRowEnd = "\r\n";

}  // namespace

TrafficRecord MakeTrafficRecord(const TimeOfDay& time, TrafficDirection direction, const Bytes& frame) {
  // A frame too short to hold a code is recorded with code 0.
  return TrafficRecord{time, direction, frame.size() > 1 ? frame[1] : std::uint8_t{0},
                       FrameHex(direction, frame)};
}

Bytes ReceivedFrame(std::uint8_t type, const Bytes& payload) {
  // The length field is a single byte, so the payload may have at most 255 bytes.
  Bytes frame{kReplyStart, type, static_cast<std::uint8_t>(payload.size())};
  frame.insert(frame.end(), payload.begin(), payload.end());
  // The checksum covers the start, type, length and payload, so it is computed once they are all
  // in place.
  frame.push_back(FrameChecksum(frame.begin(), frame.end()));
  return frame;
}

std::array<std::string, 4> TrafficColumns(const TrafficRecord& record) {
  const TimeOfDay& t = record.time;
  return {ZeroPadded(t.hour, 2) + ":" + ZeroPadded(t.minute, 2) + ":" + ZeroPadded(t.second, 2) + "." +
              ZeroPadded(t.millisecond, 3),
          record.direction == TrafficDirection::kSent ? "PC → KR-4" : "KR-4 → PC",
          std::to_string(record.code) + " " + FrameTypeName(record.direction, record.code) +
              (record.ignored ? " (pominięta)" : ""),
          record.bytesHex};
}

void TrafficLog::MarkNewestIgnored() {
  // Calling back() on an empty deque is undefined.
  if (!records_.empty()) {
    records_.back().ignored = true;
  }
}

bool TrafficLog::Add(TrafficRecord record) {
  records_.push_back(std::move(record));
  // The new record goes in before the oldest comes out: with a capacity of 3, the fourth Add
  // returns true and leaves three records.
  if (records_.size() <= capacity_) {
    return false;
  }
  records_.pop_front();
  return true;
}

std::string TrafficLogText(const std::deque<TrafficRecord>& records) {
  std::string text = std::string("Czas\tKierunek\tTyp\tBajty") + kRowEnd;
  for (const TrafficRecord& record : records) {
    const auto columns = TrafficColumns(record);
    text += columns[0] + "\t" + columns[1] + "\t" + columns[2] + "\t" + columns[3] + kRowEnd;
  }
  return text;
}

}  // namespace kr4

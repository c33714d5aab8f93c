/*
 * Builds the traffic each operation should cause, as counts of requests by code, reply frames and
 * acknowledgements, and compares it with what was counted on the line. The expectations follow
 * from the parameter table's code range and row count, so they move with the table. Total bytes
 * and answer bursts stay empty in them, as the comparison ignores both.
 */
#include "needed_traffic.h"

#include <utility>

#include "bench_run.h"
#include "config/parameter_table.h"
#include "protocol/protocol.h"

namespace kr4::bench {

namespace {

// Unframed bytes keep their default of zero, so a single stray byte on the line makes the
// comparison fail.
WireTraffic Needs(std::map<std::uint8_t, int> requests, int replyFrames, int acknowledgements) {
  WireTraffic traffic;
  traffic.requests = std::move(requests);
  traffic.replyFrames = replyFrames;
  traffic.acknowledgements = acknowledgements;
  return traffic;
}

// One request of each code from first to last, every step-th.
std::map<std::uint8_t, int> EachOnce(int first, int last, int step) {
  std::map<std::uint8_t, int> requests;
  // The counter is an int because an 8-bit one would wrap at 255 and might never pass last, which
  // is included.
  for (int code = first; code <= last; code += step) {
    requests[static_cast<std::uint8_t>(code)] = 1;
  }
  return requests;
}

QString Describe(const WireTraffic& traffic) {
  QString text = QStringLiteral("requests");
  for (const auto& [code, count] : traffic.requests) {
    // Code 5 sent twice reads " 5x2".
    text += QStringLiteral(" %1x%2").arg(code).arg(count);
  }
  return text + QStringLiteral(", %1 reply frames, %2 acknowledgements, %3 bytes outside frames")
                    .arg(traffic.replyFrames)
                    .arg(traffic.acknowledgements)
                    .arg(traffic.unframedBytes);
}

constexpr int kRows = static_cast<int>(kParameterCount);

}  // namespace

WireTraffic LoginTraffic() { return Needs({{request::kLogin, 1}}, 1, 0); }

WireTraffic ConfigurationReadTraffic() {
  return Needs(EachOnce(parameter_code::kFirstRead, kLastReadCode, 2), kRows, 0);
}

WireTraffic ConfigurationWriteTraffic() {
  // A parameter's write code is its read code plus one, so the same stride over the shifted range
  // hits only writes.
  return Needs(EachOnce(parameter_code::kFirstRead + 1, kLastReadCode + 1, 2), kRows, 0);
}

WireTraffic ConfigurationWriteWithReadBackTraffic() {
  return Needs(EachOnce(parameter_code::kFirstRead, kLastReadCode + 1, 1), 2 * kRows, 0);
}

WireTraffic CommandReadTraffic() {
  std::map<std::uint8_t, int> requests = EachOnce(parameter_code::kFirstRead, kLastReadCode, 2);
  requests[request::kLogin] = 1;
  requests[request::kLogout] = 1;
  return Needs(std::move(requests), kRows + 2, 0);
}

WireTraffic CommandWriteTraffic() {
  std::map<std::uint8_t, int> requests = EachOnce(parameter_code::kFirstRead, kLastReadCode + 1, 1);
  for (int code = parameter_code::kFirstRead; code <= kLastReadCode; code += 2) {
    requests[static_cast<std::uint8_t>(code)] = 2;  // the read before the write and the read-back
  }
  requests[request::kLogin] = 1;
  requests[request::kLogout] = 1;
  // With 10 rows: 20 reads, 10 writes, login and logout make 32 replies.
  return Needs(std::move(requests), 3 * kRows + 2, 0);
}

// One request brings the whole log; even with no entries two reply frames are expected.
WireTraffic HistoryDownloadTraffic(int entries) { return Needs({{request::kHistoryStart, 1}}, entries + 2, 0); }

WireTraffic FirmwareUpdateTraffic(int blocks) {
  // Only blocks are acknowledged; the restart and end requests add nothing to either count.
  return Needs({{request::kRestart, 1}, {request::kFirmwareBlock, blocks}, {request::kFirmwareEnd, 1}}, 0,
               blocks);
}

void ExpectFrames(const QString& operation, const WireTraffic& moved, const WireTraffic& needed) {
  if (!moved.SameFrames(needed)) {
    throw BenchFailure(QStringLiteral("%1 moved %2; it needs %3")
                           .arg(operation, Describe(moved), Describe(needed))
                           .toStdString());
  }
}

}  // namespace kr4::bench

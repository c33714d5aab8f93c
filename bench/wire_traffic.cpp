/*
 * Turns the simulator's byte log into counts of frames, acknowledgements and stray bytes.
 * ParseWireLog joins all received bytes before it cuts requests from them, since a request may be
 * split between lines, but cuts each answer line by itself. CutFrames serves both directions, told
 * apart by the start byte.
 */
#include "wire_traffic.h"

#include <QList>

#include "common/bytes.h"
#include "link/frames.h"
#include "protocol/protocol.h"

namespace kr4::bench {

namespace {

constexpr double kBitsPerByte = 10.0;
constexpr double kBaud = 4800.0;

Bytes HexBytes(const QByteArray& text) {
  Bytes bytes;
  for (const QByteArray& word : text.split(' ')) {
    bool ok = false;
    const uint value = word.toUInt(&ok, 16);
    // Skips what is no byte, such as the empty word before the space that follows the arrow.
    if (ok && value <= 0xFF) {
      bytes.push_back(static_cast<std::uint8_t>(value));
    }
  }
  return bytes;
}

// Cuts whole, valid frames that begin with start out of the bytes; calls onFrame(code) for
// each and returns how many bytes belonged to none.
template <typename OnFrame>
std::size_t CutFrames(const Bytes& bytes, std::uint8_t start, OnFrame onFrame) {
  std::size_t unframed = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] == start && at + 3 < bytes.size()) {
      // With at = 0 and a length byte of 4, the payload fills 3 to 6 and the checksum lies at 7.
      const std::size_t end = at + 3 + bytes[at + 2];  // where the checksum lies
      const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at);
      if (end < bytes.size() &&
          FrameChecksum(begin, bytes.begin() + static_cast<std::ptrdiff_t>(end)) == bytes[end]) {
        onFrame(bytes[at + 1]);
        at = end + 1;
        continue;
      }
    }
    // Advances by one byte only, so a false start byte cannot swallow a real frame behind it.
    ++unframed;
    ++at;
  }
  return unframed;
}

}  // namespace

WireTraffic ParseWireLog(const QByteArray& log) {
  WireTraffic traffic;
  Bytes received;
  std::size_t burst = 0;
  for (const QByteArray& line : log.split('\n')) {
    if (line.startsWith("<-")) {
      const Bytes bytes = HexBytes(line.mid(2));
      received.insert(received.end(), bytes.begin(), bytes.end());
      // A request line closes the burst: answers of 5 and 7 bytes before it count as one burst of
      // 12.
      if (burst > 0) {
        traffic.answerBursts.push_back(burst);
        burst = 0;
      }
    } else if (line.startsWith("->")) {
      const Bytes answer = HexBytes(line.mid(2));
      traffic.bytes += answer.size();
      burst += answer.size();
      if (answer == Bytes{answer::kBootAck}) {
        ++traffic.acknowledgements;
        continue;
      }
      traffic.unframedBytes += CutFrames(answer, kReplyStart, [&](std::uint8_t) { ++traffic.replyFrames; });
    }
  }
  if (burst > 0) {
    traffic.answerBursts.push_back(burst);
  }
  traffic.bytes += received.size();
  traffic.unframedBytes +=
      CutFrames(received, kRequestStart, [&](std::uint8_t code) { ++traffic.requests[code]; });
  return traffic;
}

// 480 bytes take one second.
double WireSeconds(std::size_t bytes) { return static_cast<double>(bytes) * kBitsPerByte / kBaud; }

}  // namespace kr4::bench

#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace kr4::bench {

// What crossed the line during one operation, cut into frames from kr4-sim's byte log.
struct WireTraffic {
  std::map<std::uint8_t, int> requests;  // request frames by code
  int replyFrames = 0;
  int acknowledgements = 0;  // the bootloader's lone "!"
  std::size_t unframedBytes = 0;
  std::size_t bytes = 0;  // every byte, both ways
  // Bytes of each run of answers written back to back, with no request bytes between them.
  std::vector<std::size_t> answerBursts;

  // The frames only: two runs of one operation need the same frames, whatever their payloads.
  bool SameFrames(const WireTraffic& other) const {
    return requests == other.requests && replyFrames == other.replyFrames &&
           acknowledgements == other.acknowledgements && unframedBytes == other.unframedBytes;
  }
};

// Reads the lines "<- 4D 01 ..." (bytes the simulator received) and "-> 6D 01 ..." (an answer
// it wrote) of the log. Requests may be cut anywhere between lines; every answer is one line.
WireTraffic ParseWireLog(const QByteArray& log);

// Seconds the bytes take at 4800 baud, 8N1: ten bit times a byte.
double WireSeconds(std::size_t bytes);

}  // namespace kr4::bench
